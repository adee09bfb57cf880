// Help picture of the depth of cut, opened from the milling page and closed after use.
#pragma once

#include "mi_dialogs.h"
#include "ui_mi_frmDepth.h"

namespace marlevo {

class mi_frmDepth : public MiHelpPicture<Ui::mi_frmDepth> {
public:
    explicit mi_frmDepth(QWidget* parent = nullptr);
};

}  // namespace marlevo
