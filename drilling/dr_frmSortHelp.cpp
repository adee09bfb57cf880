#include "dr_frmSortHelp.h"

#include <QPushButton>

#include "dr_helpgrid.h"
#include "formregistry.h"
#include "grid.h"
#include "ui_dr_frmSortHelp.h"

namespace marlevo {

namespace {

const DrHelpGrid kHelp{u"qrySortDrillingHelp", u"Sort", 6, 975, 1330};

}  // namespace

dr_frmSortHelp::dr_frmSortHelp(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::dr_frmSortHelp>()) {
    ui_->setupUi(this);
    loadDrHelpDialog(this, ui_->dr_grdSortHelp, kHelp);
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

dr_frmSortHelp::~dr_frmSortHelp() = default;

void dr_frmSortHelp::Command1_Click() {
    accept();
}

void ShowDrFrmSortHelp(QWidget* mainWindow) {
    dr_frmSortHelp dialog(mainWindow);
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
}

}  // namespace marlevo
