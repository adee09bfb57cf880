// What the milling dialogs share: the window they open over, how a dialog that is closed after
// use is shown, the help-picture dialogs' common form, and the registration of every dialog with
// the page's buttons.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "formregistry.h"
#include "formtexts.h"
#include "mi_drawings.h"
#include "pageview.h"

namespace marlevo {

// The window the milling dialogs open over and centre on: the one that holds the milling page
// (the main window); nullptr without a page.
QWidget* miDialogOwner();

// The set-up every milling dialog starts with: the dialog frame, the texts of its Tags and its
// place centred on the owner.
void miDialogLoad(QDialog* dialog, QWidget* owner);

// Shows a dialog that is closed after use, modally; it counts as loaded while it is open.
template <class Dialog>
void showMiDialog() {
    Dialog dialog(miDialogOwner());
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
}

// A help picture: a drawing with captions over it and one button that closes the dialog. The
// button is the default (Enter) and the cancel button (Esc) at once.
template <class Form>
class MiHelpPicture : public QDialog {
public:
    MiHelpPicture(MiDrawing drawing, QWidget* parent)
        : QDialog(parent), ui(std::make_unique<Form>()) {
        ui->setupUi(this);
        miDialogLoad(this, parent);
        ui->Image1->setPixmap(miDrawing(drawing, ui->Image1->contentsRect().size()));
        connect(ui->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    }

    void Command1_Click() { accept(); }

    const std::unique_ptr<Form> ui;
};

// Registers the milling dialogs with the page's buttons (MiSetDialogOpener).
void MiRegisterDialogs();

}  // namespace marlevo
