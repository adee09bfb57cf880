#include "mi_frmMain.h"

#include <memory>

namespace marlevo {

namespace {
std::unique_ptr<mi_frmMain> gMain;
}

mi_frmMain::mi_frmMain(QWidget* parent) : QMainWindow(parent) {}
mi_frmMain::~mi_frmMain() = default;

mi_frmMain& frmMain() {
    if (!gMain) gMain = std::make_unique<mi_frmMain>();
    return *gMain;
}

bool frmMainLoaded() { return gMain != nullptr; }

void unloadFrmMain() { gMain.reset(); }

}  // namespace marlevo
