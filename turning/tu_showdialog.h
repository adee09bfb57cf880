// How every turning dialog opens: modally, over the window of the turning page and centred on
// it, registered as a loaded form while it is open.
#pragma once

#include <stdexcept>

#include "formregistry.h"
#include "pageview.h"
#include "translation.h"
#include "tu_pageTurning.h"
#include "turning.h"

namespace marlevo {

// The controls of the turning page the dialog reads; the failure when the page is not loaded.
inline Ui::tu_pageTurning& turningPageUi() {
    if (!TuPage())
        throw std::logic_error(OwnText::tr("The turning page is not loaded").toStdString());
    return *TuPage()->ui;
}

template <typename Dialog>
void showTurningDialog() {
    QWidget* owner = TuPage() ? TuPage()->window() : nullptr;
    Dialog dialog(owner);
    centreOn(&dialog, owner);
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
}

}  // namespace marlevo
