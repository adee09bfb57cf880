#include "dr_pageDrilling.h"

#include "pageview.h"

namespace marlevo {

dr_pageDrilling::dr_pageDrilling(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::dr_pageDrilling>()) {
    ui->setupUi(this);
    tieSpinner(ui->UpDown5, ui->dr_txtRelSpeed);
    tieSpinner(ui->UpDown6, ui->dr_txtRelFeed);
}

dr_pageDrilling::~dr_pageDrilling() = default;

}  // namespace marlevo
