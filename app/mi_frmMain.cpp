#include "mi_frmMain.h"
#include "pagesupport.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ThreadFormulas.h"
#include "datacontrol.h"
#include "dr_pageDrilling.h"
#include "drilling.h"
#include "formtexts.h"
#include "gen_frmAbout.h"
#include "gen_frmSelect.h"
#include "globals.h"
#include "grid.h"
#include "hostserver.h"
#include "listselect.h"
#include "matgroupcombos.h"
#include "matgroups.h"
#include "mi_dialogs.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "numbers.h"
#include "pagehooks.h"
#include "pageview.h"
#include "reportbuttons.h"
#include "resultrows.h"
#include "settings.h"
#include "startup.h"
#include "tabcontrol.h"
#include "texts.h"
#include "thr_pageThread.h"
#include "thr_reports.h"
#include "threading.h"
#include "tu_pageTurning.h"
#include "turning.h"
#include "ui_mi_frmMain.h"
#include "updown.h"
#include "userhandler.h"

namespace marlevo {

namespace {

std::unique_ptr<mi_frmMain> gMain;

constexpr int kThreadPage = 3;
const char* const kParamPage = "marlevo_paramPage";

// The Enter/other-key rule of the parameter boxes of pages 0 to 2: Enter hides the page's
// recalculate button, recalculates the page and is swallowed; any other key that types a
// character shows the button and is typed as usual.
class ParameterKeys : public QObject {
public:
    explicit ParameterKeys(mi_frmMain* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int page = watched->property(kParamPage).toInt();
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            runUserHandler([&] {
                window_->Command27(page)->hide();
                window_->CalculatePage(page);
            });
            return true;
        }
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && !key->text().isEmpty()) {
            window_->Command27(page)->show();
        }
        return false;
    }

private:
    mi_frmMain* window_;
};

// Result grid set-up: header row 500 twips high, centred captions, column widths, and the
// selection spanning to the last column.
void setUpResultGrid(Grid* grid, std::initializer_list<qint32> captions,
                     std::initializer_list<int> widths) {
    grid->setCols(static_cast<int>(captions.size()));
    grid->setRowHeight(0, 500);
    int c = 0;
    for (const qint32 id : captions) {
        grid->setTextMatrix(0, c, text(id));
        grid->setCellAlignment(0, c, Qt::AlignCenter);
        ++c;
    }
    c = 0;
    for (const int w : widths) grid->setColWidth(c++, w);
    grid->setCol(0);
    grid->setColSel(grid->cols() - 1);
}

// The stored position text in twips as pixels; nullopt when it is not a usable number.
std::optional<int> storedPosition(const QString& key) {
    const QString stored = GetSetting(key);
    if (stored.isEmpty())
        return std::nullopt;
    const std::optional<double> twips = parseNumber(stored);
    if (!twips || !std::isfinite(*twips))
        return std::nullopt;
    const std::optional<qint32> whole = roundToInt32(*twips);
    if (!whole)
        return std::nullopt;
    return static_cast<int>(std::lround(*whole / 15.0));
}

// A window at a position stored on another desktop (a screen since removed, a value gone
// astray) would open where nobody sees it: unless it overlaps some screen, it is pulled onto
// the primary one, as close to the stored place as that screen allows.
QPoint onSomeScreen(QPoint at, QSize size, const QRect& primary) {
    const QRect wanted(at, size);
    for (const QScreen* s : QGuiApplication::screens()) {
        if (s->geometry().intersects(wanted))
            return at;
    }
    const auto pull = [](int v, int low, int extent, int room) {
        return extent >= room ? low : std::clamp(v, low, low + room - extent);
    };
    return {pull(at.x(), primary.x(), size.width(), primary.width()),
            pull(at.y(), primary.y(), size.height(), primary.height())};
}

}  // namespace

// ---- construction and load ------------------------------------------------------------------

mi_frmMain::mi_frmMain(QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::mi_frmMain>()) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(size());
    attachPages();
    applyFormFont(this);  // after the pages: it reaches the controls under their style sheets
    connectHandlers();
    try {
        load();
    } catch (...) {
        // No window stays: the page procedures must not keep the page.
        MiAttachPage(nullptr);
        DrAttachPage(nullptr);
        ThrAttachPage(nullptr);
        TuAttachPage(nullptr);
        throw;
    }
}

mi_frmMain::~mi_frmMain() {
    MiAttachPage(nullptr);
    DrAttachPage(nullptr);
    ThrAttachPage(nullptr);
    TuAttachPage(nullptr);
    MatAttachHost(MatGroupHost{});
    goThreadFormulas.reset();
    gbThreadFormulasSet = false;
}

TabControl* mi_frmMain::tabMarlevo() const {
    return ui_->tabMarlevo;
}

QComboBox* mi_frmMain::lstMatGroup(int index) const {
    return lstMatGroup_.at(index);
}
QPushButton* mi_frmMain::Command27(int index) const {
    return command27_.at(index);
}
QPushButton* mi_frmMain::cmdPrint(int index) const {
    return cmdPrint_.at(index);
}

void mi_frmMain::attachPages() {
    milling_ = new mi_pageMilling;
    turning_ = new tu_pageTurning;
    drilling_ = new dr_pageDrilling;
    thread_ = new thr_pageThread;
    TabControl* tabs = ui_->tabMarlevo;
    tabs->addPage(milling_, QStringLiteral("Milling"));
    tabs->addPage(turning_, QStringLiteral("Turning"));
    tabs->addPage(drilling_, QStringLiteral("Drilling"));
    tabs->addPage(thread_, QStringLiteral("Thread turning"));
    // As designed, the page control shows the thread page until the page is set.
    tabs->setCurrentIndex(kThreadPage);

    lstMatGroup_ = {milling_->ui->lstMatGroup, turning_->ui->lstMatGroup,
                    drilling_->ui->lstMatGroup, thread_->ui->lstMatGroup};
    command27_ = {milling_->ui->Command27, turning_->ui->Command27, drilling_->ui->Command27};
    cmdPrint_ = {milling_->ui->cmdPrint, turning_->ui->cmdPrint, drilling_->ui->cmdPrint};

    attachMatGroupCombos(MatGroupControls{lstMatGroup_, milling_->ui->lstCutter,
                                          turning_->ui->tu_lstHolder, drilling_->ui->dr_lstDrill,
                                          thread_->ui->flxThreadSort, thread_->ui->cmdThrCalc});
    MiAttachPage(milling_);
    DrAttachPage(drilling_);
    ThrAttachPage(thread_);
    ThrReportsRegister();
    MiSetDialogOpener(MiDialog::OperationPicker, [] { ShowFrmSelect(); });
    MiRegisterDialogs();
    TuAttachPage(turning_);
    MatAttachHost(MatGroupHost{this, lstMatGroup_});
    MiSetDialogOpener(MiDialog::MaterialGroup, [] { ShowMatGroupDialog(0); });
    TuSetDialogOpener(TuDialog::MaterialGroup, [] { ShowMatGroupDialog(1); });
    ThrSetDialogOpener(ThrDialog::MaterialGroup, [] { ShowMatGroupDialog(kThreadPage); });
    DrSetDialogOpener(DrDialog::MaterialGroup, [] { ShowMatGroupDialog(2); });
}

void mi_frmMain::connectHandlers() {
    connect(ui_->tabMarlevo, &TabControl::currentChanged, this, [this] { tabMarlevo_Click(); });

    const auto& m = *milling_->ui;
    const auto& t = *turning_->ui;
    const auto& d = *drilling_->ui;
    auto* keys = new ParameterKeys(this);
    const auto watch = [keys](QLineEdit* box, int page) {
        box->setProperty(kParamPage, page);
        box->installEventFilter(keys);
    };
    for (QLineEdit* box : {m.txtK, m.txtZ, m.txtap, m.txtae, m.txtRelSpeed, m.txtRelFeed}) {
        watch(box, 0);
    }
    for (QLineEdit* box : {t.tu_txtap, t.tu_txtDiameter, t.tu_txtRelSpeed, t.tu_txtRelFeed}) {
        watch(box, 1);
    }
    for (QLineEdit* box : {d.dr_txtRelSpeed, d.dr_txtRelFeed}) watch(box, 2);

    const std::array<std::pair<UpDown*, int>, 6> spinners = {{{m.UpDown1, 0},
                                                              {m.UpDown2, 0},
                                                              {t.UpDown3, 1},
                                                              {t.UpDown4, 1},
                                                              {d.UpDown5, 2},
                                                              {d.UpDown6, 2}}};
    for (const auto& [spinner, page] : spinners) {
        connect(spinner, &UpDown::changed, this,
                [this, page = page] { runUserHandler([&] { CalculatePage(page); }); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(command27_[i], &QPushButton::clicked, this,
                [this, i] { runUserHandler([&] { Command27_Click(i); }); });
    }
    for (QPushButton* about : {m.Command11, t.Command16, d.Command26, thread_->ui->Command28}) {
        connect(about, &QPushButton::clicked, this, [] { runUserHandler(ShowAboutBox); });
    }
    // The operation buttons of the turning and drilling pages open the picker.
    for (QPushButton* pick : {t.Command14, d.Command20}) {
        connect(pick, &QPushButton::clicked, this, [] { runUserHandler(ShowFrmSelect); });
    }
    AttachReportButtons(this, {milling_, turning_, drilling_});
}

void mi_frmMain::load() {
    SetFormTexts(this);
    loadPosition();
    TabControl* tabs = ui_->tabMarlevo;
    for (int i = 0; i < 4; ++i) {
        tabs->setTabEnabled(i, true);
        tabs->setTabText(i, text(140 + i));
    }
    QComboBox* position = milling_->ui->lstPosition;
    addListEntry(position, text(25), 0);
    addListEntry(position, text(26), 1);
    setUpResultGrids();
    gbHmFromDialog = false;

    gbNoMatGroupClick = true;
    UpdateLstMatGroup();
    selectListEntry(position, 0);
    gbNoMatGroupClick = false;

    bindDataControls();
    StartHostCommandServer(this);
}

void mi_frmMain::loadPosition() {
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->geometry()
                             : QRect(0, 0, 1024, 768);
    // A stored position that is not a number is taken as absent: the window is centred.
    const int left = storedPosition(QStringLiteral("MainLeft"))
                         .value_or(screen.x() + (screen.width() - width()) / 2);
    const int top = storedPosition(QStringLiteral("MainTop"))
                        .value_or(screen.y() + (screen.height() - height()) / 2);
    move(onSomeScreen(QPoint(left, top), size(), screen));
}

void mi_frmMain::setUpResultGrids() {
    setUpResultGrid(milling_->ui->gridOutput, {101, 102, 103, 104, 105, 106},
                    {1050, 840, 1125, 1110, 855, 810});
    turning_->ui->tu_txtDiameter->setText(formatFixed(80.0, 1));
    setUpResultGrid(turning_->ui->tu_gridOutput, {2005, 2006, 103, 105, 106},
                    {1125, 1325, 1125, 1125, 1025});
    setUpResultGrid(drilling_->ui->dr_gridOutput, {103, 105, 904, 3000, 3001, 3002, 106},
                    {920, 720, 820, 820, 820, 820, 820});
    Grid* grades = milling_->ui->lstSort;
    grades->setColWidth(0, 1275);
    grades->setColWidth(1, 210);
    grades->setColWidth(2, 0);
}

void mi_frmMain::bindDataControls() {
    const std::array<std::pair<DataControl*, PictureBox*>, 3> operations = {
        {{milling_->ui->dataOper, milling_->ui->oleOper},
         {turning_->ui->tu_dataOper, turning_->ui->tu_oleOper},
         {drilling_->ui->dr_dataOper, drilling_->ui->dr_oleOper}}};
    for (const auto& [data, picture] : operations) {
        data->setDatabaseName(gsDBPath);
        data->refresh();
        picture->bind(data, QStringLiteral("Pic"));
    }
    DataControl* methods = thread_->ui->datThread;
    methods->setDatabaseName(gsDBPath);
    methods->refresh();
    thread_->ui->oleThread->bind(methods, QStringLiteral("Picture"));
    methods->setIndex(QStringLiteral("MethodCode"));
    methods->seek(QStringLiteral("QUOR"));
}

// ---- page change and activation -------------------------------------------------------------

void mi_frmMain::UpdateTabCategory() {
    giTabIndex = static_cast<short>(ui_->tabMarlevo->currentIndex());
    if (!gbHostCommand) {
        LoadCategoryRoot();
        glOperationID = glCategoryRootID;
        glOperationGroupID = glCategoryRootID;
    }
}

void mi_frmMain::threadObjectForPage(int page) {
    if (page == kThreadPage && !gbThreadFormulasSet) {
        gbThreadFormulasSet = true;
        goThreadFormulas = std::make_unique<ThreadFormulas>();
        callHook(pageHooks().thrFlexInit, this, QStringLiteral("gridThrOutput"));
    } else if (page != kThreadPage && gbThreadFormulasSet) {
        gbThreadFormulasSet = false;
        goThreadFormulas.reset();
    }
}

void mi_frmMain::tabMarlevo_Click() {
    runUserHandler([this] {
        UpdateTabCategory();
        threadObjectForPage(ui_->tabMarlevo->currentIndex());
    });
}

void mi_frmMain::Form_Activate() {
    runUserHandler([this] { threadObjectForPage(ui_->tabMarlevo->currentIndex()); });
}

bool mi_frmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(event);
}

void mi_frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Showing the window activates it: the activation runs at once, not only when the window
    // system reports it.
    if (!event->spontaneous())
        Form_Activate();
    if (!shownOnce_) {
        shownOnce_ = true;
        // Lets a benchmark or script that started the program see the moment of the first
        // showing.
        if (qEnvironmentVariableIsSet("MARLEVO_REPORT_SHOWN")) {
            std::fputs("main window shown\n", stdout);
            std::fflush(stdout);
        }
    }
}

void mi_frmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    // Commands answered "queued" before the close run first: they came before it.
    RunWaitingHostCommands();
    RunExitSteps(*this, ui_->tabMarlevo->currentIndex());
}

// ---- recalculation --------------------------------------------------------------------------

void mi_frmMain::CalculatePage(int index) {
    // A run that writes no rows (it failed, or stopped with a message) leaves the rows of the
    // values before on screen: the recalculate button stays, so that Transfer and Print know the
    // rows are not those of the boxes.
    const Grid* results = index >= 0 && index < 3 ? resultGrid(index) : nullptr;
    const int refillsBefore = results ? resultRefills(*results) : 0;
    calculatePageOnce(index);
    if (results && resultRefills(*results) == refillsBefore && rowInUse(*results))
        Command27(index)->show();
}

Grid* mi_frmMain::resultGrid(int index) const {
    const std::array<Grid*, 3> grids = {milling_->ui->gridOutput, turning_->ui->tu_gridOutput,
                                        drilling_->ui->dr_gridOutput};
    return grids.at(index);
}

void mi_frmMain::calculatePageOnce(int index) {
    PageHooks& h = pageHooks();
    switch (index) {
        case 0:
            callHook(h.miCalculate);
            break;
        case 1:
            callHook(h.tuCalculate);
            break;
        case 2:
            callHook(h.drCalculate);
            break;
        default:
            break;
    }
}

void mi_frmMain::Command27_Click(int index) {
    Command27(index)->hide();
    CalculatePage(index);
}

// ---- the one window -------------------------------------------------------------------------

mi_frmMain& frmMain() {
    if (!gMain)
        gMain = std::make_unique<mi_frmMain>();
    return *gMain;
}

bool frmMainLoaded() {
    return gMain != nullptr;
}

void unloadFrmMain() {
    UnloadFrmSelect();
    gMain.reset();
}

}  // namespace marlevo
