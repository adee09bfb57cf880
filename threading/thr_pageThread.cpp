#include "thr_pageThread.h"

namespace marlevo {

thr_pageThread::thr_pageThread(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::thr_pageThread>()) {
    ui->setupUi(this);
    // Row 0 of the grade grid is an empty row of height 0.
    ui->flxThreadSort->setRowHeight(0, 0);
}

thr_pageThread::~thr_pageThread() = default;

}  // namespace marlevo
