// The turning page of the main window as a view: every control of the page under its documented
// name, reachable through ui. The page's procedures connect to these controls; the view itself
// only ties the spinners to their boxes and gives the picture buttons their pictures.
#pragma once

#include "formview.h"
#include "ui_tu_pageTurning.h"

namespace marlevo {

class tu_pageTurning : public FormView<Ui::tu_pageTurning> {
    Q_OBJECT

public:
    explicit tu_pageTurning(QWidget* parent = nullptr);
};

}  // namespace marlevo
