// Circular interpolation: the radial width of cut for milling a bore larger than the cutter, or
// around a boss, from the inner and outer diameter of the machined ring. OK writes it into the
// page's width box, puts the cutter at one edge and recalculates the page once; a failed check
// shows its text and leaves the dialog open with nothing changed.
//
// The dialog is hidden, not closed: it is loaded at its first use and keeps its two diameters
// ("0.0" after that load) and the choice of internal or external machining for the run, also
// after Cancel. The surface-roughness dialog reads them.
#pragma once

#include <QDialog>
#include <memory>

class QRadioButton;

namespace marlevo {

namespace Ui {
class mi_frmCircInterpol;
}

class mi_frmCircInterpol : public QDialog {
    Q_OBJECT

public:
    explicit mi_frmCircInterpol(QWidget* parent = nullptr);
    ~mi_frmCircInterpol() override;

    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

    QRadioButton* Option1(int index) const;
    // Option1(0) is selected: machining inside the bore.
    bool internal() const;

    const std::unique_ptr<Ui::mi_frmCircInterpol> ui;
};

// The dialog of this run, loaded at its first use over the window that holds the milling page.
mi_frmCircInterpol& frmCircInterpol();
bool frmCircInterpolLoaded();
void ShowFrmCircInterpol();
// Unloads it (the next use loads it again, with "0.0" in both boxes).
void UnloadFrmCircInterpol();

}  // namespace marlevo
