#include "thr_pageThread.h"

namespace marlevo {

thr_pageThread::thr_pageThread(QWidget* parent) : FormView(parent) {
    // Row 0 of the grade grid is an empty row of height 0.
    ui->flxThreadSort->setRowHeight(0, 0);
}

}  // namespace marlevo
