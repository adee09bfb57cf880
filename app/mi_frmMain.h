// The main window: four pages (milling, turning, drilling, thread turning).
#pragma once

#include <QMainWindow>

namespace marlevo {

class mi_frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit mi_frmMain(QWidget* parent = nullptr);
    ~mi_frmMain() override;
};

// The one main window; the first reference loads it (runs its load steps).
mi_frmMain& frmMain();
bool frmMainLoaded();
// Destroys the main window (end of program, tests).
void unloadFrmMain();

}  // namespace marlevo
