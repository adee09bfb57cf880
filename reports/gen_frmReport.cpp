#include "gen_frmReport.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "formregistry.h"
#include "formtexts.h"
#include "globals.h"
#include "pageview.h"
#include "texts.h"
#include "ui_gen_frmReport.h"

namespace marlevo {

namespace {

QString textOrEmpty(qint32 id) {
    try {
        return GetText(id).toString();
    } catch (const std::exception&) {
        return {};  // a missing text leaves the entry blank, the dialog still works
    }
}

void centreOver(QWidget* dialog, const QRect& area) {
    dialog->move(area.left() + (area.width() - dialog->width()) / 2,
                 area.top() + (area.height() - dialog->height()) / 2);
}

}  // namespace

gen_frmReport::gen_frmReport(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::gen_frmReport>()) {
    ui_->setupUi(this);
    applyDialogFrame(this);
    SetFormTexts(this);
    ui_->lstReportType->addItem(textOrEmpty(5005));
    ui_->lstReportType->addItem(textOrEmpty(5006));
    ui_->lstReportType->setCurrentIndex(0);
    connect(ui_->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(ui_->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

gen_frmReport::~gen_frmReport() = default;

void gen_frmReport::Command1_Click() {
    gsReportTarget = ui_->optPrinter->isChecked() ? QStringLiteral("Printer") : QStringLiteral("File");
    giReportType = static_cast<qint16>(ui_->lstReportType->currentIndex());
    accept();
}

void gen_frmReport::Command2_Click() {
    reject();
}

void gen_frmReport::reject() {
    gsReportTarget = QStringLiteral("Cancel");
    QDialog::reject();
}

QString ShowReportDialog(QWidget* opener, ReportDialogPlace place) {
    gen_frmReport dialog(opener);
    if (place == ReportDialogPlace::OverMainWindow && opener)
        centreOver(&dialog, opener->frameGeometry());
    else if (const QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen())
        centreOver(&dialog, screen->availableGeometry());
    RegisterLoadedForm(&dialog, [&dialog] { dialog.reject(); });
    dialog.exec();
    return gsReportTarget;
}

}  // namespace marlevo
