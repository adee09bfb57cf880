// The two listing windows of the thread page and the NC length dialog.
//
// thr_frmData (the data listing) and thr_frmNcProgram (the NC program) are built anew for each
// use: on loading they caption themselves, centre on the screen and let `fill` put the text into
// their list; cmdPrint runs `print` (the report of that text), cmdThrPrint closes the window.
// The list shows a fixed-pitch face so the table columns line up, and allows extended
// selection.
//
// thr_frmpreNC asks for the thread length and the tool position. It opens centred on the main
// window with an empty length and the low position chosen. It has no close box and ignores the
// Escape key: only Command1 leaves it, and only with a length greater than 0 (else text 11049
// and it stays). An option click stores the two position flags at once; acceptance stores them
// and the negated length.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "ui_thr_frmData.h"
#include "ui_thr_frmNcProgram.h"
#include "ui_thr_frmpreNC.h"

class QListWidget;
class QPushButton;

namespace marlevo {

// What a listing window does with its list and its print button.
struct ThrListingActions {
    std::function<void(QListWidget*)> fill;
    std::function<void()> print;
};

class thr_frmData : public QDialog {
    Q_OBJECT

public:
    thr_frmData(QWidget* parent, ThrListingActions actions);
    ~thr_frmData() override;

    Ui::thr_frmData& form() const { return *ui_; }
    void cmdPrint_Click();
    void cmdThrPrint_Click();

private:
    std::unique_ptr<Ui::thr_frmData> ui_;
    ThrListingActions actions_;
};

class thr_frmNcProgram : public QDialog {
    Q_OBJECT

public:
    thr_frmNcProgram(QWidget* parent, ThrListingActions actions);
    ~thr_frmNcProgram() override;

    Ui::thr_frmNcProgram& form() const { return *ui_; }
    void cmdPrint_Click();
    void cmdThrPrint_Click();

private:
    std::unique_ptr<Ui::thr_frmNcProgram> ui_;
    ThrListingActions actions_;
};

// Where the NC length dialog stores what it was given (members of the calculation object).
struct ThrNcChoice {
    double* length = nullptr;
    bool* highPos = nullptr;
    bool* lowPos = nullptr;
};

class thr_frmpreNC : public QDialog {
    Q_OBJECT

public:
    thr_frmpreNC(QWidget* parent, ThrNcChoice choice);
    ~thr_frmpreNC() override;

    Ui::thr_frmpreNC& form() const { return *ui_; }
    void optThrToolposition_Click();
    void Command1_Click();

    // Neither Escape nor the window manager's close leaves the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void storePosition();

    std::unique_ptr<Ui::thr_frmpreNC> ui_;
    ThrNcChoice choice_;
};

// The fixed-pitch face of the listing windows: "Courier New" 8.25 pt, or an installed
// fixed-pitch face in its place.
QFont listingFont();

}  // namespace marlevo
