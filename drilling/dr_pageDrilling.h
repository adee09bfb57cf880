// The drilling page of the main window as a view: every control of the page under its documented
// name, reachable through ui. The page's procedures connect to these controls; the view itself
// only ties the spinners to their boxes and gives the picture buttons their pictures.
#pragma once

#include <QWidget>
#include <memory>

#include "ui_dr_pageDrilling.h"

namespace marlevo {

class dr_pageDrilling : public QWidget {
    Q_OBJECT

public:
    explicit dr_pageDrilling(QWidget* parent = nullptr);
    ~dr_pageDrilling() override;

    const std::unique_ptr<Ui::dr_pageDrilling> ui;
};

}  // namespace marlevo
