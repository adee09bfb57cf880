#include "dr_pageDrilling.h"

#include "pageview.h"

namespace marlevo {

dr_pageDrilling::dr_pageDrilling(QWidget* parent) : FormView(parent) {
    tieSpinner(ui->UpDown5, ui->dr_txtRelSpeed);
    tieSpinner(ui->UpDown6, ui->dr_txtRelFeed);
}

}  // namespace marlevo
