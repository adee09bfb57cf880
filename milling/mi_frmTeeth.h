// Help picture of the number of teeth, opened from the milling page and closed after use.
#pragma once

#include "mi_dialogs.h"
#include "ui_mi_frmTeeth.h"

namespace marlevo {

class mi_frmTeeth : public MiHelpPicture<Ui::mi_frmTeeth> {
public:
    explicit mi_frmTeeth(QWidget* parent = nullptr);
};

}  // namespace marlevo
