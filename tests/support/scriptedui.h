// A user interface for tests: it records every message, question and file prompt, answers
// questions and file prompts from queues, and records the end of the program.
//
// Answers: question() takes the next queued answer (No when the queue is empty); openFile()
// takes the next queued file name (empty, i.e. cancelled, when the queue is empty); inputBox()
// takes the next queued input the same way.
//
// The end of the program: with OnEnd::Throw (the default) endProgram records its code and
// throws ProgramEnd, so nothing after the end runs, as in the program; the test catches it
// (runMain of testenv.h does). ProgramEnd does not derive from std::exception, so the
// program's own handlers, which catch std::exception, let it pass. Where the end happens inside
// a Qt event handler (a widget test clicking a button), use OnEnd::Record: endProgram only
// records the code and returns, and the program's code leaves its procedure by itself
// (ProgramEnded() of shutdown.h is then true).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "ui.h"

namespace marlevo::test {

struct ProgramEnd {
    int code = 0;
};

class ScriptedUi final : public UserInterface {
public:
    enum class OnEnd { Throw, Record };

    struct Message {
        QString text;
        MsgIcon icon = MsgIcon::None;
        QString caption;
    };

    void message(const QString& text, MsgIcon icon = MsgIcon::None,
                 const QString& caption = {}) override;
    Answer question(const QString& text, const QString& caption = {}) override;
    QString inputBox(const QString& prompt, const QString& caption,
                     const QString& defaultText = {}) override;
    QString openFile(const FilePrompt& prompt) override;
    void endProgram(int code = 0) override;

    // Scripted answers.
    std::deque<Answer> answers;
    std::deque<QString> files;
    std::deque<QString> inputs;  // answers of input boxes (empty, i.e. cancelled, when none)
    OnEnd onEnd = OnEnd::Throw;
    // Called with each message as it shows (to look at the window at that moment).
    std::function<void(const QString&)> onMessage;
    // Called with each question as it shows, before it is answered (what happens while it is
    // open).
    std::function<void(const QString&)> onQuestion;

    // What was shown.
    std::vector<Message> messages;
    std::vector<QString> questions;
    std::vector<FilePrompt> prompts;
    struct Input {
        QString prompt;
        QString caption;
    };
    std::vector<Input> inputPrompts;
    std::optional<int> endCode;

    QStringList messageTexts() const;
    bool ended() const { return endCode.has_value(); }
};

}  // namespace marlevo::test
