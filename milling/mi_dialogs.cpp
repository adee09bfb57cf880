#include "mi_dialogs.h"

#include "mi_frmCircInterpol.h"
#include "mi_frmDepth.h"
#include "mi_frmEasy.h"
#include "mi_frmSurface.h"
#include "mi_frmTeeth.h"
#include "mi_frmWidth.h"
#include "mi_frmhm.h"
#include "mi_pageMilling.h"
#include "milling.h"

namespace marlevo {

QWidget* miDialogOwner() {
    mi_pageMilling* view = MiPage();
    return view ? view->window() : nullptr;
}

void miDialogLoad(QDialog* dialog, QWidget* owner) {
    applyDialogFrame(dialog);
    SetFormTexts(dialog);
    centreOn(dialog, owner);
}

void MiRegisterDialogs() {
    MiSetDialogOpener(MiDialog::Teeth, showMiDialog<mi_frmTeeth>);
    MiSetDialogOpener(MiDialog::Depth, showMiDialog<mi_frmDepth>);
    MiSetDialogOpener(MiDialog::Width, showMiDialog<mi_frmWidth>);
    MiSetDialogOpener(MiDialog::CircInterpol, ShowFrmCircInterpol);
    MiSetDialogOpener(MiDialog::Surface, ShowFrmSurface);
    MiSetDialogOpener(MiDialog::Easy, ShowFrmEasy);
    MiSetDialogOpener(MiDialog::ChipSeries, ShowFrmhm);
}

}  // namespace marlevo
