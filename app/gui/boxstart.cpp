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

// Focus changes between windows (another window activated, a popup opened) leave the cursor
// where the user had it.
bool withinWindow(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason &&
           event->reason() != Qt::PopupFocusReason;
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
                if (withinWindow(static_cast<QFocusEvent*>(event)))
                    showStart(box);
                break;
            case QEvent::FocusIn:
                // A click places the cursor itself, after this event.
                if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason &&
                    !box->isModified() && box->cursorPosition() == 0)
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
