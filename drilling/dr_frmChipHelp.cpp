#include "dr_frmChipHelp.h"

#include <QPushButton>

#include "dr_helpgrid.h"
#include "formregistry.h"
#include "grid.h"
#include "ui_dr_frmChipHelp.h"

namespace marlevo {

namespace {

const DrHelpGrid kHelp{u"qryChipDrillingHelp", u"ShortRem1", 3020, 1100, 1450};

}  // namespace

dr_frmChipHelp::dr_frmChipHelp(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::dr_frmChipHelp>()) {
    ui_->setupUi(this);
    loadDrHelpDialog(this, ui_->dr_grdChipHelp, kHelp);
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

dr_frmChipHelp::~dr_frmChipHelp() = default;

void dr_frmChipHelp::Command1_Click() {
    accept();
}

void ShowDrFrmChipHelp(QWidget* mainWindow) {
    dr_frmChipHelp dialog(mainWindow);
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
}

}  // namespace marlevo
