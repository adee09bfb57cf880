#include "pageview.h"

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "updown.h"

namespace marlevo {

void applyDialogFrame(QWidget* dialog) {
    applyFormFont(dialog);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setFixedSize(dialog->size());
}

void applyFormFont(QWidget* form) {
    static const bool substituted = [] {
        QFont::insertSubstitutions(
            QStringLiteral("Tahoma"),
            {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
             QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)substituted;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    form->setFont(font);
}

void centreOnWindow(QWidget* dialog, const QWidget* main) {
    if (!main)
        return;
    const QRect m = main->frameGeometry();
    const QRect d = dialog->frameGeometry();
    dialog->move((m.width() - d.width()) / 2 + m.left(), (m.height() - d.height()) / 2 + m.top());
}

void setPictureButtonIcon(QPushButton* button) {
    button->setIcon(button->style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    button->setIconSize(QSize(14, 14));
}

void tieSpinner(UpDown* spinner, QLineEdit* box) {
    spinner->setMin(-100);
    spinner->setMax(100);
    spinner->setIncrement(1);
    spinner->setBuddy(box);
}

}  // namespace marlevo
