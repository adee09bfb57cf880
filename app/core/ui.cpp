#include "ui.h"

#include <cstdio>
#include <cstdlib>

#include "readscope.h"

namespace marlevo {

namespace {

// Until the application installs its dialogs (or in a program without widgets): messages go
// to the error stream, questions are answered No, the file prompt is cancelled.
class StreamUserInterface final : public UserInterface {
public:
    void message(const QString& text, MsgIcon, const QString& caption) override {
        const QString title = caption.isEmpty() ? QString::fromLatin1(kAppTitle) : caption;
        std::fprintf(stderr, "%s: %s\n", title.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
    }
    Answer question(const QString& text, const QString& caption) override {
        message(text, MsgIcon::Question, caption);
        return Answer::No;
    }
    QString openFile(const FilePrompt&) override { return {}; }
    void endProgram(int code) override {
        std::fflush(nullptr);
        std::_Exit(code);
    }
};

std::unique_ptr<UserInterface>& current() {
    static std::unique_ptr<UserInterface> instance = std::make_unique<StreamUserInterface>();
    return instance;
}

}  // namespace

UserInterface& ui() {
    // Whatever is shown next waits for a person: the action's read transaction ends first.
    db::endReadScope();
    return *current();
}

std::unique_ptr<UserInterface> setUserInterface(std::unique_ptr<UserInterface> ui) {
    if (!ui)
        ui = std::make_unique<StreamUserInterface>();
    std::swap(current(), ui);
    return ui;
}

}  // namespace marlevo
