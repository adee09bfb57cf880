// Help picture of the width of cut and the cutter position, opened from the milling page and
// closed after use.
#pragma once

#include "mi_dialogs.h"
#include "ui_mi_frmWidth.h"

namespace marlevo {

class mi_frmWidth : public MiHelpPicture<Ui::mi_frmWidth> {
public:
    explicit mi_frmWidth(QWidget* parent = nullptr);
};

}  // namespace marlevo
