#include "qtuserinterface.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace marlevo {

namespace {

QString captionOr(const QString& caption) {
    return caption.isEmpty() ? QString::fromLatin1(kAppTitle) : caption;
}

QMessageBox::Icon boxIcon(MsgIcon icon) {
    switch (icon) {
        case MsgIcon::Information:
            return QMessageBox::Information;
        case MsgIcon::Warning:
            return QMessageBox::Warning;
        case MsgIcon::Critical:
            return QMessageBox::Critical;
        case MsgIcon::Question:
            return QMessageBox::Question;
        case MsgIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// While a dialog is up the normal arrow shows, also when the hourglass is on.
class ArrowWhileOpen {
public:
    ArrowWhileOpen() : active_(QApplication::overrideCursor() != nullptr) {
        if (active_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileOpen() {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    ArrowWhileOpen(const ArrowWhileOpen&) = delete;
    ArrowWhileOpen& operator=(const ArrowWhileOpen&) = delete;

private:
    bool active_;
};

}  // namespace

void QtUserInterface::message(const QString& text, MsgIcon icon, const QString& caption) {
    ArrowWhileOpen arrow;
    QMessageBox box(boxIcon(icon), captionOr(caption), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QString QtUserInterface::inputBox(const QString& prompt, const QString& caption,
                                  const QString& defaultText) {
    ArrowWhileOpen arrow;
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(captionOr(caption));
    box.setLabelText(prompt);
    box.setTextValue(defaultText);
    box.setInputMode(QInputDialog::TextInput);
    return box.exec() == QDialog::Accepted ? box.textValue() : QString();
}

Answer QtUserInterface::question(const QString& text, const QString& caption) {
    return questionWithIcon(text, MsgIcon::Question, caption);
}

Answer QtUserInterface::questionWithIcon(const QString& text, MsgIcon icon,
                                         const QString& caption) {
    ArrowWhileOpen arrow;
    QMessageBox box(boxIcon(icon), captionOr(caption), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

QString QtUserInterface::openFile(const FilePrompt& prompt) {
    ArrowWhileOpen arrow;
    QFileDialog dialog(QApplication::activeWindow(), prompt.title, prompt.initialFolder,
                       prompt.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(prompt.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

void QtUserInterface::endProgram(int code) {
    std::fflush(nullptr);
    std::_Exit(code);
}

}  // namespace marlevo
