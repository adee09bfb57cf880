// The small explanatory drawings of the milling dialogs, painted by the program itself: a cutter
// is a blue disc or body, the workpiece grey, dimensions are arrows. Each drawing fills the
// size it is asked for, so the picture boxes keep their designed sizes.
#pragma once

#include <QPixmap>
#include <QSize>

namespace marlevo {

enum class MiDrawing {
    Teeth,         // face-milling cutter with square inserts, front and side view
    Depth,         // cutter from the side above the workpiece, depth arrows at the right, white
                   // beyond them for the caption
    Width,         // cutter from above: centred over the workpiece, and at one edge
    CircInterpol,  // cutter inside a bore and outside a boss, each with Din and Dout arrows
    SurfaceFlat,   // block with a milled step
    SurfaceRound,  // concave profile and, enlarged, the scallops of a round edge
};

QPixmap miDrawing(MiDrawing drawing, QSize size);

}  // namespace marlevo
