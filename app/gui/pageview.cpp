#include "pageview.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "updown.h"

namespace marlevo {

void applyDialogFrame(QWidget* dialog) {
    applyFormFont(dialog);
    applyDialogTitleBar(dialog);
    dialog->setFixedSize(dialog->size());
}

void applyDialogTitleBar(QWidget* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

void applyFormFont(QWidget* form) {
    // The face is looked up once: a family the machine lacks would send every font of every
    // form through the font lookup's fallback search.
    static const QString family = [] {
        const QStringList faces = {QStringLiteral("Tahoma"), QStringLiteral("Nimbus Sans"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                   QStringLiteral("DejaVu Sans")};
        for (const QString& face : faces) {
            if (QFontDatabase::hasFamily(face))
                return face;
        }
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont font(family);
    font.setPixelSize(11);
    form->setFont(font);
    // A control under a style sheet (a coloured frame, a bold title) takes no font from its
    // form once the sheet is applied, and setupUi applies the sheets first: it would keep the
    // application's larger face. It gets the form font itself; the sheet's own font rules (bold,
    // a size) still apply on top.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        if (control->testAttribute(Qt::WA_StyleSheet))
            control->setFont(font);
    }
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
