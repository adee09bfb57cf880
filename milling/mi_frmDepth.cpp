#include "mi_frmDepth.h"

namespace marlevo {

mi_frmDepth::mi_frmDepth(QWidget* parent) : MiHelpPicture(MiDrawing::Depth, parent) {}

}  // namespace marlevo
