#include "boxstart.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

namespace marlevo {

namespace {

// The box shows what the program wrote, and the user has neither typed into it nor holds it; a
// selection (the program's selectAll for overtyping) stays as it is.
bool showsProgramText(const QLineEdit* box) {
    return !box->isModified() && !box->hasFocus() && !box->hasSelectedText();
}

void showStart(QLineEdit* box) {
    if (showsProgramText(box) && box->cursorPosition() != 0)
        box->setCursorPosition(0);
}

// The focus leaving for another window, a popup (a context menu, a drop-down) or the menu bar,
// or coming back from there: the box stays as the user had it.
bool windowOrPopupSwitch(const QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return true;
        default:
            return false;
    }
}

// The user enters the box from the keyboard (Tab, Shift+Tab, a shortcut), or the program hands
// it to the user to type on; a click places the cursor itself, after this event.
bool enteredForTyping(const QFocusEvent* event) {
    switch (event->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason:
            return true;
        default:
            return false;
    }
}

class BoxStartFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::Show && type != QEvent::Paint &&
            type != QEvent::FocusIn && type != QEvent::FocusOut)
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box)
            return false;
        switch (type) {
            case QEvent::Polish:
                // A new text moves the cursor at once, so that the program reads 0 as well.
                QObject::connect(box, &QLineEdit::textChanged, box, [box] { showStart(box); });
                showStart(box);
                break;
            case QEvent::Show:
            case QEvent::Paint:
                // The same text written again moves the cursor to the end without a change of
                // text: the box is set right before it is drawn.
                showStart(box);
                break;
            case QEvent::FocusOut:
                if (!windowOrPopupSwitch(static_cast<QFocusEvent*>(event)))
                    showStart(box);
                break;
            case QEvent::FocusIn:
                if (enteredForTyping(static_cast<QFocusEvent*>(event)) && !box->isModified() &&
                    box->cursorPosition() == 0)
                    box->end(false);
                break;
            default:
                break;
        }
        return false;
    }
};

}  // namespace

void installBoxStartFilter() {
    static QPointer<BoxStartFilter> installed;
    if (!qApp || installed)
        return;
    installed = new BoxStartFilter(qApp);  // owned by the application
    qApp->installEventFilter(installed);
}

}  // namespace marlevo
