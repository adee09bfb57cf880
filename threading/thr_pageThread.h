// The thread-turning page of the main window as a view: every control of the page under its
// documented name, reachable through ui. The page's procedures connect to these controls; the view
// itself only ties the spinners to their boxes and gives the picture buttons their pictures.
#pragma once

#include "formview.h"
#include "ui_thr_pageThread.h"

namespace marlevo {

class thr_pageThread : public FormView<Ui::thr_pageThread> {
    Q_OBJECT

public:
    explicit thr_pageThread(QWidget* parent = nullptr);
};

}  // namespace marlevo
