// The milling page of the main window as a view: every control of the page under its documented
// name, reachable through ui. The page's procedures connect to these controls; the view itself
// only ties the spinners to their boxes and gives the picture buttons their pictures.
#pragma once

#include "formview.h"
#include "ui_mi_pageMilling.h"

namespace marlevo {

class mi_pageMilling : public FormView<Ui::mi_pageMilling> {
    Q_OBJECT

public:
    explicit mi_pageMilling(QWidget* parent = nullptr);
};

}  // namespace marlevo
