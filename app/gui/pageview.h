// Small set-up steps that the page views of the main window share.
#pragma once

class QPushButton;
class QLineEdit;
class QWidget;

namespace marlevo {

class UpDown;

// The font of the program's forms (Tahoma 8.25 pt, 11 pixels; a similar face where Tahoma is
// missing), on every control of the form, also on those under a style sheet.
void applyFormFont(QWidget* form);

// A modal dialog of the program: the form font, a fixed single border with a title and a close
// button only, and its designed size.
void applyDialogFrame(QWidget* dialog);

// The title bar of a modal dialog or message box: its title and a close button, no minimise or
// maximise button.
void applyDialogTitleBar(QWidget* dialog);

// Puts a dialog in the middle of the window over which it opens (the screen's middle when there
// is none): left = the window's left + (its width - the dialog's width) / 2, top likewise.
void centreOn(QWidget* dialog, const QWidget* over);

// A button that opens a help picture shows a small picture instead of a caption.
void setPictureButtonIcon(QPushButton* button);

// Ties a spinner to its box: step 1 between -100 and 100, the value written into the box.
void tieSpinner(UpDown* spinner, QLineEdit* box);

}  // namespace marlevo
