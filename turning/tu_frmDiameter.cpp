#include "tu_frmDiameter.h"

#include <QLineEdit>
#include <QPushButton>

#include "formregistry.h"
#include "formtexts.h"
#include "pageview.h"
#include "tu_calc.h"
#include "tu_pageTurning.h"
#include "tu_pictures.h"
#include "turning.h"
#include "ui_tu_frmDiameter.h"

namespace marlevo {

tu_frmDiameter::tu_frmDiameter(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::tu_frmDiameter>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    SetFormTexts(this);
    ui_->Image1->setPixmap(tuDepthPicture());
    if (const tu_pageTurning* page = TuPage()) {
        const std::optional<int> percent = turning::tuDepthPercent(
            boxNumber(page->ui->tu_txtap->text()), boxNumber(page->ui->tu_txtDiameter->text()));
        if (percent)
            ui_->Label1->setText(ui_->Label1->text() + u'\n' + QString::number(*percent) +
                                 QStringLiteral(" %"));
    }
    connect(ui_->Command1, &QPushButton::clicked, this, &QDialog::accept);
}

tu_frmDiameter::~tu_frmDiameter() = default;

void ShowTuFrmDiameter() {
    QWidget* owner = TuPage() ? TuPage()->window() : nullptr;
    tu_frmDiameter dialog(owner);
    centreOn(&dialog, owner);
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
}

}  // namespace marlevo
