#include "mi_pageMilling.h"

#include "pageview.h"

namespace marlevo {

mi_pageMilling::mi_pageMilling(QWidget* parent) : FormView(parent) {
    tieSpinner(ui->UpDown1, ui->txtRelSpeed);
    tieSpinner(ui->UpDown2, ui->txtRelFeed);
    for (QPushButton* b : {ui->Command5, ui->Command6, ui->Command7, ui->Command8}) {
        setPictureButtonIcon(b);
    }
}

}  // namespace marlevo
