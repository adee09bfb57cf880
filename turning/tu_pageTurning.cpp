#include "tu_pageTurning.h"

#include "pageview.h"

namespace marlevo {

tu_pageTurning::tu_pageTurning(QWidget* parent) : FormView(parent) {
    tieSpinner(ui->UpDown3, ui->tu_txtRelSpeed);
    tieSpinner(ui->UpDown4, ui->tu_txtRelFeed);
    for (QPushButton* b : {ui->Command15, ui->Command17}) setPictureButtonIcon(b);
}

}  // namespace marlevo
