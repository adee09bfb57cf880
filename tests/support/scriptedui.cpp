#include "scriptedui.h"

namespace marlevo::test {

void ScriptedUi::message(const QString& text, MsgIcon icon, const QString& caption) {
    messages.push_back(Message{text, icon, caption});
    if (onMessage)
        onMessage(text);
}

Answer ScriptedUi::question(const QString& text, const QString&) {
    questions.push_back(text);
    if (onQuestion)
        onQuestion(text);
    if (answers.empty())
        return Answer::No;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedUi::inputBox(const QString& prompt, const QString& caption, const QString&) {
    inputPrompts.push_back(Input{prompt, caption});
    if (inputs.empty())
        return {};
    QString answer = inputs.front();
    inputs.pop_front();
    return answer;
}

QString ScriptedUi::openFile(const FilePrompt& prompt) {
    prompts.push_back(prompt);
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

void ScriptedUi::endProgram(int code) {
    endCode = code;
    if (onEnd == OnEnd::Throw)
        throw ProgramEnd{code};
}

QStringList ScriptedUi::messageTexts() const {
    QStringList out;
    for (const auto& m : messages) out << m.text;
    return out;
}

}  // namespace marlevo::test
