// Everything the program asks of a person goes through this one interface, so start-up,
// errors and restarts run in tests without anyone at the screen. The application installs the
// Qt implementation; tests install a scripted one.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace marlevo {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class Answer { Ok, Cancel, Yes, No };

struct FilePrompt {
    QString title;
    QString filter;         // Qt form: "Database (*.mda)"
    QString initialFolder;  // a real folder (already mapped from a drive path)
    bool mustExist = true;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A message box with an OK button; caption empty means the application title.
    virtual void message(const QString& text, MsgIcon icon = MsgIcon::None,
                         const QString& caption = {}) = 0;
    // A Yes/No question; returns Yes or No.
    virtual Answer question(const QString& text, const QString& caption = {}) = 0;
    // The same question shown with another icon (the critical one of a question that ends the
    // program, for instance). An interface that shows no icons asks the plain question.
    virtual Answer questionWithIcon(const QString& text, MsgIcon icon,
                                    const QString& caption = {}) {
        (void)icon;
        return question(text, caption);
    }
    // An input box: a prompt, a caption and an answer line; the text entered, empty when the
    // person cancels. An interface that cannot ask answers as if cancelled.
    virtual QString inputBox(const QString& prompt, const QString& caption,
                             const QString& defaultText = {}) {
        (void)prompt;
        (void)caption;
        (void)defaultText;
        return {};
    }
    // The open-file prompt: the chosen file, or empty when cancelled.
    virtual QString openFile(const FilePrompt& prompt) = 0;
    // Ends the program at once (no exit steps of the main window run).
    virtual void endProgram(int code = 0) = 0;
};

// The interface in force; never null (a default that shows Qt dialogs is installed at start).
UserInterface& ui();
// Installs another implementation (tests); returns the previous one.
std::unique_ptr<UserInterface> setUserInterface(std::unique_ptr<UserInterface> ui);

// The application title used as the caption of message boxes.
inline constexpr const char* kAppTitle = "Marlevo";

}  // namespace marlevo
