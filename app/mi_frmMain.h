// The main window: the page control tabMarlevo with the milling, turning, drilling and thread
// pages. Constructing the window is its load: it captions itself, takes its position from the
// settings, captions the pages, sets up the result grids, fills the material-group combos and
// binds the picture data controls to the database. Closing it runs the exit steps.
//
// The thread calculation object goThreadFormulas exists exactly while page 3 is shown: the page
// change and the activation of the window create it when page 3 is entered and release it when
// another page is shown.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace marlevo {

class Grid;
class TabControl;
class mi_pageMilling;
class tu_pageTurning;
class dr_pageDrilling;
class thr_pageThread;

namespace Ui {
class mi_frmMain;
}

class mi_frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit mi_frmMain(QWidget* parent = nullptr);
    ~mi_frmMain() override;

    TabControl* tabMarlevo() const;
    mi_pageMilling& milling() const { return *milling_; }
    tu_pageTurning& turning() const { return *turning_; }
    dr_pageDrilling& drilling() const { return *drilling_; }
    thr_pageThread& thread() const { return *thread_; }

    // The per-page control arrays: lstMatGroup(0 to 3), Command27(0 to 2), cmdPrint(0 to 2).
    QComboBox* lstMatGroup(int index) const;
    QPushButton* Command27(int index) const;
    QPushButton* cmdPrint(int index) const;

    // The page change (also when code sets the page): UpdateTabCategory, then the life of the
    // thread calculation object.
    void tabMarlevo_Click();
    // giTabIndex from the page control; outside a host command the operation, the picker's
    // group and the root group become the page's root group.
    void UpdateTabCategory();
    // The activation of the window: the thread calculation object for the page shown.
    void Form_Activate();
    // Recalculate button of page index (0 milling, 1 turning, 2 drilling).
    void Command27_Click(int index);
    // The calculation of page index (0 to 2), as Enter, a spinner and the recalculate button run
    // it; the recalculate button stays shown when the run wrote no rows.
    void CalculatePage(int index);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void attachPages();
    void connectHandlers();
    void load();
    void loadPosition();
    void setUpResultGrids();
    void bindDataControls();
    void threadObjectForPage(int page);
    Grid* resultGrid(int index) const;
    void calculatePageOnce(int index);

    std::unique_ptr<Ui::mi_frmMain> ui_;
    mi_pageMilling* milling_ = nullptr;
    tu_pageTurning* turning_ = nullptr;
    dr_pageDrilling* drilling_ = nullptr;
    thr_pageThread* thread_ = nullptr;
    std::array<QComboBox*, 4> lstMatGroup_{};
    std::array<QPushButton*, 3> command27_{};
    std::array<QPushButton*, 3> cmdPrint_{};
    bool shownOnce_ = false;
};

// The one main window; the first reference loads it (a failing load throws, and no window
// stays).
mi_frmMain& frmMain();
bool frmMainLoaded();
// Destroys the main window (end of program, tests).
void unloadFrmMain();

}  // namespace marlevo
