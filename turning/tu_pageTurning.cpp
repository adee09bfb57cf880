#include "tu_pageTurning.h"

#include "pageview.h"

namespace marlevo {

tu_pageTurning::tu_pageTurning(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::tu_pageTurning>()) {
    ui->setupUi(this);
    tieSpinner(ui->UpDown3, ui->tu_txtRelSpeed);
    tieSpinner(ui->UpDown4, ui->tu_txtRelFeed);
    for (QPushButton* b : {ui->Command15, ui->Command17}) setPictureButtonIcon(b);
}

tu_pageTurning::~tu_pageTurning() = default;

}  // namespace marlevo
