// The explanatory pictures of the turning dialogs, drawn in the few colours of a 16-colour
// palette.
#pragma once

#include <QPixmap>

namespace marlevo {

// A bar turned at a shoulder by a tool (black holder, yellow insert), and a magnified circle of
// the insert's nose on the turned surface whose scallops are spaced by the feed between two
// arrows. 283 x 198 pixels.
QPixmap tuSurfacePicture();

// A stepped bar, the larger diameter on the left, the turned smaller diameter on the right, the
// tool at the step; arrows mark both diameters and, at the right, the depth of cut between them.
// 311 x 178 pixels.
QPixmap tuDepthPicture();

}  // namespace marlevo
