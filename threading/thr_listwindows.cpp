#include "thr_listwindows.h"

#include <QCloseEvent>
#include <cmath>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "formtexts.h"
#include "numbers.h"
#include "pagesupport.h"
#include "pageview.h"
#include "threading.h"
#include "ui_thr_frmData.h"
#include "ui_thr_frmNcProgram.h"
#include "ui_thr_frmpreNC.h"
#include "userhandler.h"

// The pictures of the tool positions live in this library's resources.
static void initThreadingResources() {
    Q_INIT_RESOURCE(threading);
}

namespace marlevo {

QFont listingFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSizeF(8.25);
    }
    return font;
}

ThrListingWindow::ThrListingWindow(QWidget* parent, ThrListingActions actions)
    : QDialog(parent), actions_(std::move(actions)) {}

void ThrListingWindow::setUp(QListWidget* list, QPushButton* print, QPushButton* close) {
    applyDialogFrame(this);
    SetFormTexts(this);
    ThrCenterForm(this);
    list->setFont(listingFont());
    connectButton(print, [this] { cmdPrint_Click(); });
    connectButton(close, [this] { cmdThrPrint_Click(); });
    if (actions_.fill)
        actions_.fill(list);
}

void ThrListingWindow::cmdPrint_Click() {
    if (actions_.print)
        actions_.print();
}

void ThrListingWindow::cmdThrPrint_Click() {
    accept();
}

thr_frmData::thr_frmData(QWidget* parent, ThrListingActions actions)
    : ThrListingWindow(parent, std::move(actions)), ui_(std::make_unique<Ui::thr_frmData>()) {
    ui_->setupUi(this);
    setUp(ui_->lstReport, ui_->cmdPrint, ui_->cmdThrPrint);
}

thr_frmData::~thr_frmData() = default;

thr_frmNcProgram::thr_frmNcProgram(QWidget* parent, ThrListingActions actions)
    : ThrListingWindow(parent, std::move(actions)),
      ui_(std::make_unique<Ui::thr_frmNcProgram>()) {
    ui_->setupUi(this);
    setUp(ui_->lstReport, ui_->cmdPrint, ui_->cmdThrPrint);
}

thr_frmNcProgram::~thr_frmNcProgram() = default;

thr_frmpreNC::thr_frmpreNC(QWidget* parent, ThrNcChoice choice)
    : QDialog(parent), ui_(std::make_unique<Ui::thr_frmpreNC>()), choice_(choice) {
    initThreadingResources();
    ui_->setupUi(this);
    applyDialogFrame(this);
    // No close box and no system menu: the length must be given.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetFormTexts(this);
    for (QRadioButton* option : {ui_->optThrToolpositionHigh, ui_->optThrToolpositionLow})
        connect(option, &QRadioButton::clicked, this,
                [this] { runUserHandler([this] { optThrToolposition_Click(); }); });
    connectButton(ui_->Command1, [this] { Command1_Click(); });
}

thr_frmpreNC::~thr_frmpreNC() = default;

void thr_frmpreNC::storePosition() {
    if (choice_.highPos)
        *choice_.highPos = ui_->optThrToolpositionHigh->isChecked();
    if (choice_.lowPos)
        *choice_.lowPos = ui_->optThrToolpositionLow->isChecked();
}

void thr_frmpreNC::optThrToolposition_Click() {
    storePosition();
}

void thr_frmpreNC::Command1_Click() {
    const std::optional<double> length = parseNumber(ui_->txtLength->text());
    if (!length || !(*length > 0) || !std::isfinite(*length)) {
        plainMessage(text(11049));
        return;
    }
    if (choice_.length)
        *choice_.length = -*length;
    storePosition();
    accept();
}

void thr_frmpreNC::reject() {
    // Escape does not leave the dialog.
}

void thr_frmpreNC::closeEvent(QCloseEvent* event) {
    // Only Command1 leaves the dialog; the program's unloading ends it with done().
    event->ignore();
}

}  // namespace marlevo
