// The user interface of the running program: Qt message boxes (plain text), questions and the
// open-file dialog. main() installs it with setUserInterface.
#pragma once

#include <QMessageBox>
#include <memory>

#include "ui.h"

class QInputDialog;

namespace marlevo {

// A message box as the program shows it: plain text; the caption (the program's title when
// empty) whole in a title bar that carries a close button only. Qt sizes a message box by its
// text alone, so a short text would leave the window manager too little room for the title.
std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MsgIcon icon,
                                            const QString& caption,
                                            QMessageBox::StandardButtons buttons, QWidget* parent);

// The input box of inputBox(), with the same title bar.
std::unique_ptr<QInputDialog> makeInputBox(const QString& prompt, const QString& caption,
                                           const QString& defaultText, QWidget* parent);

class QtUserInterface final : public UserInterface {
public:
    void message(const QString& text, MsgIcon icon = MsgIcon::None,
                 const QString& caption = {}) override;
    Answer question(const QString& text, const QString& caption = {}) override;
    QString inputBox(const QString& prompt, const QString& caption,
                     const QString& defaultText = {}) override;
    Answer questionWithIcon(const QString& text, MsgIcon icon,
                            const QString& caption = {}) override;
    QString openFile(const FilePrompt& prompt) override;
    // Ends the process at once: no exit steps and no event loop run any more. Settings are
    // already on disk (every write is flushed) and the callers have closed the database.
    void endProgram(int code = 0) override;
};

}  // namespace marlevo
