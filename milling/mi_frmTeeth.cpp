#include "mi_frmTeeth.h"

namespace marlevo {

mi_frmTeeth::mi_frmTeeth(QWidget* parent) : MiHelpPicture(MiDrawing::Teeth, parent) {}

}  // namespace marlevo
