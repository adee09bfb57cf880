// The milling page of the main window as a view: every control of the page under its documented
// name, reachable through ui. The page's procedures connect to these controls; the view itself
// only ties the spinners to their boxes and gives the picture buttons their pictures.
#pragma once

#include <QWidget>
#include <memory>

#include "ui_mi_pageMilling.h"

namespace marlevo {

class mi_pageMilling : public QWidget {
    Q_OBJECT

public:
    explicit mi_pageMilling(QWidget* parent = nullptr);
    ~mi_pageMilling() override;

    const std::unique_ptr<Ui::mi_pageMilling> ui;
};

}  // namespace marlevo
