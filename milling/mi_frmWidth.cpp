#include "mi_frmWidth.h"

namespace marlevo {

mi_frmWidth::mi_frmWidth(QWidget* parent) : MiHelpPicture(MiDrawing::Width, parent) {}

}  // namespace marlevo
