#include "qtuserinterface.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QSpacerItem>
#include <cstdio>
#include <cstdlib>

#include "pageview.h"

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

// The room a title bar needs for the title: the window manager draws it in a bold face of its
// own, somewhat larger than the forms' one, beside the window's icon and the close button.
int titleBarWidth(const QWidget& box) {
    constexpr int kIconAndClose = 96;
    QFont font = box.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(box.windowTitle()) * 5 / 4 + kIconAndClose;
}

}  // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString& text, MsgIcon icon,
                                            const QString& caption,
                                            QMessageBox::StandardButtons buttons, QWidget* parent) {
    auto box =
        std::make_unique<QMessageBox>(boxIcon(icon), captionOr(caption), text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    applyDialogTitleBar(box.get());
    // The box takes the width of its layout: a row of that width keeps the title whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(new QSpacerItem(titleBarWidth(*box), 0, QSizePolicy::Fixed), grid->rowCount(),
                      0, 1, grid->columnCount());
    }
    return box;
}

std::unique_ptr<QInputDialog> makeInputBox(const QString& prompt, const QString& caption,
                                           const QString& defaultText, QWidget* parent) {
    auto box = std::make_unique<QInputDialog>(parent);
    applyDialogTitleBar(box.get());
    box->setWindowTitle(captionOr(caption));
    box->setLabelText(prompt);
    box->setTextValue(defaultText);
    box->setInputMode(QInputDialog::TextInput);
    box->setMinimumWidth(titleBarWidth(*box));
    return box;
}

void QtUserInterface::message(const QString& text, MsgIcon icon, const QString& caption) {
    ArrowWhileOpen arrow;
    makeMessageBox(text, icon, caption, QMessageBox::Ok, QApplication::activeWindow())->exec();
}

QString QtUserInterface::inputBox(const QString& prompt, const QString& caption,
                                  const QString& defaultText) {
    ArrowWhileOpen arrow;
    const auto box = makeInputBox(prompt, caption, defaultText, QApplication::activeWindow());
    return box->exec() == QDialog::Accepted ? box->textValue() : QString();
}

Answer QtUserInterface::question(const QString& text, const QString& caption) {
    return questionWithIcon(text, MsgIcon::Question, caption);
}

Answer QtUserInterface::questionWithIcon(const QString& text, MsgIcon icon,
                                         const QString& caption) {
    ArrowWhileOpen arrow;
    const auto box = makeMessageBox(text, icon, caption, QMessageBox::Yes | QMessageBox::No,
                                    QApplication::activeWindow());
    return box->exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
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
