// The turning surface roughness: for every feed step of the page's current grade the feed per
// revolution (the relative feed included, as on the page) and the theoretical roughness that the
// insert's nose radius gives at it, under an explanatory picture. The row of the page's current
// result row is current.
//
// Any failure of the load (a grade without part row, an empty value, a radius of 0, fewer feed
// rows than steps, a result row beyond the grid) shows one box with the description, the feed and
// the nose radius reached; the dialog then shows what it filled. It changes nothing on the page.
#pragma once

#include <QDialog>
#include <memory>

#include "ui_tu_frmSurface.h"

namespace marlevo {

class tu_frmSurface : public QDialog {
    Q_OBJECT

public:
    explicit tu_frmSurface(QWidget* parent = nullptr);
    ~tu_frmSurface() override;

    Ui::tu_frmSurface& form() const { return *ui_; }

private:
    void load();

    std::unique_ptr<Ui::tu_frmSurface> ui_;
};

// Shows the dialog modally, centred on the window of the turning page.
void ShowTuFrmSurface();

}  // namespace marlevo
