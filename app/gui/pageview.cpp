#include "pageview.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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

void centreOn(QWidget* dialog, const QWidget* over) {
    QRect area;
    if (over) {
        area = over->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->geometry();
    } else {
        return;
    }
    dialog->move(area.x() + (area.width() - dialog->width()) / 2,
                 area.y() + (area.height() - dialog->height()) / 2);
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
