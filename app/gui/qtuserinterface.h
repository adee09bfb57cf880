// The user interface of the running program: Qt message boxes (plain text), questions and the
// open-file dialog. main() installs it with setUserInterface.
#pragma once

#include "ui.h"

namespace marlevo {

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
