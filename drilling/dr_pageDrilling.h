// The drilling page of the main window as a view: every control of the page under its documented
// name, reachable through ui. The page's procedures connect to these controls; the view itself
// only ties the spinners to their boxes and gives the picture buttons their pictures.
#pragma once

#include "formview.h"
#include "ui_dr_pageDrilling.h"

namespace marlevo {

class dr_pageDrilling : public FormView<Ui::dr_pageDrilling> {
    Q_OBJECT

public:
    explicit dr_pageDrilling(QWidget* parent = nullptr);
};

}  // namespace marlevo
