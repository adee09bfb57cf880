// The turning page of the main window as a view: every control of the page under its documented
// name, reachable through ui. The page's procedures connect to these controls; the view itself
// only ties the spinners to their boxes and gives the picture buttons their pictures.
#pragma once

#include <QWidget>
#include <memory>

#include "ui_tu_pageTurning.h"

namespace marlevo {

class tu_pageTurning : public QWidget {
    Q_OBJECT

public:
    explicit tu_pageTurning(QWidget* parent = nullptr);
    ~tu_pageTurning() override;

    const std::unique_ptr<Ui::tu_pageTurning> ui;
};

}  // namespace marlevo
