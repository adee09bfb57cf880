#include "gen_frmAbout.h"
#include "pagesupport.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVersionNumber>
#include <cstdlib>

#include "formregistry.h"
#include "globals.h"
#include "mi_frmCountry.h"
#include "mi_frmMain.h"
#include "pagehooks.h"
#include "pageview.h"
#include "readscope.h"
#include "shutdown.h"
#include "sysinfo.h"
#include "texts.h"
#include "ui.h"
#include "ui_gen_frmAbout.h"
#include "userhandler.h"

namespace marlevo {

namespace {

// The program's icon: the application's window icon, or a drawn one.
QPixmap programIcon(int size) {
    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull())
        return icon.pixmap(size, size);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 120), 2));
    p.setBrush(QColor(60, 110, 200));
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(size / 2);
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("M"));
    return pixmap;
}

// A caption too wide for its picture button goes on two lines, broken at the blank nearest
// the middle.
void fitCaption(QToolButton* button) {
    const QString text = button->text();
    const QFontMetrics fm(button->font());
    if (fm.horizontalAdvance(text) + 10 <= button->width())
        return;
    int best = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u' ' &&
            (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2))) {
            best = i;
        }
    }
    if (best >= 0)
        button->setText(text.left(best) + u'\n' + text.mid(best + 1));
}

}  // namespace

QString programVersion() {
    const QVersionNumber v = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    const QVersionNumber version = v.isNull() ? QVersionNumber(0, 1, 0) : v;
    return QStringLiteral("%1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

gen_frmAbout::gen_frmAbout(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::gen_frmAbout>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);

    ui_->Command2->setVisible(!gsHostMode.isEmpty());
    const QString title = QString::fromLatin1(kAppTitle);
    setWindowTitle(text(123) + QLatin1Char(' ') + title);
    ui_->lblVersion->setText(text(124) + QLatin1Char(' ') + programVersion());
    ui_->lblTitle->setText(title);
    ui_->lblDisclaimer->setTextFormat(Qt::PlainText);
    ui_->lblDisclaimer->setText(text(126));
    ui_->cmdOK->setText(text(127));
    ui_->cmdSysInfo->setText(text(128));
    ui_->Command1->setText(text(129));
    ui_->Command2->setText(text(146));

    ui_->picIcon->setPixmap(programIcon(ui_->picIcon->width()));
    for (QToolButton* b : {ui_->Command1, ui_->Command2}) {
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(22, 22));
        fitCaption(b);
    }
    ui_->Command1->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    ui_->Command2->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    connect(ui_->cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(ui_->cmdSysInfo, &QPushButton::clicked, this,
            [this] { runUserHandler([this] { cmdSysInfo_Click(); }); });
    connect(ui_->Command1, &QToolButton::clicked, this,
            [this] { runUserHandler([this] { Command1_Click(); }); });
    connect(ui_->Command2, &QToolButton::clicked, this,
            [this] { runUserHandler([this] { Command2_Click(); }); });
}

gen_frmAbout::~gen_frmAbout() = default;

void gen_frmAbout::cmdOK_Click() {
    accept();
}

void gen_frmAbout::cmdSysInfo_Click() {
    StartSysInfo();
}

void gen_frmAbout::Command1_Click() {
    ShowLanguageDialog(this);
}

void gen_frmAbout::Command2_Click() {
    callHook(pageHooks().renumberPartIds);
}

void ShowAboutBox() {
    gen_frmAbout about(frmMainLoaded() ? &frmMain() : nullptr);
    RegisterLoadedForm(&about, [&about] { about.reject(); });
    db::endReadScope();         // a dialog waits for a person
    const EndMayFollow mayEnd;  // its language dialog may end the program
    about.exec();
}

}  // namespace marlevo
