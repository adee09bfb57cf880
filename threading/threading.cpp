#include "threading.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>

#include "ThrFlexNew.h"
#include "ThreadFormulas.h"
#include "formtexts.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "numbers.h"
#include "pagehooks.h"
#include "pagesupport.h"
#include "thr_calc.h"
#include "thr_frmSelectMethod.h"
#include "thr_pageThread.h"
#include "threaddb.h"
#include "translation.h"
#include "ui.h"
#include "userhandler.h"
#include "waitcursor.h"

namespace marlevo {

namespace {

QPointer<thr_pageThread> gPage;
DialogOpeners<ThrDialog> gOpeners;
// The grade row's own profile depth: a pitch beyond the tables falls back to it.
float gGradeRowDepth = 0;
// Set while a pitch prompt is up, so the focus it hands back opens no second prompt.
bool gPitchPromptOpen = false;

constexpr long kMarkColor = 255;        // red
constexpr long kRangeColor = 0xC0FFFF;  // light yellow: a pitch to enter
constexpr int kSizeSlots = 100;
constexpr int kGradeColWidth = 1200;  // twips
constexpr int kMarkColWidth = 300;

Ui::thr_pageThread& page() {
    if (!gPage)
        throw std::logic_error(OwnText::tr("The thread page is not loaded").toStdString());
    return *gPage->ui;
}

ThreadFormulas& formulas() {
    if (!goThreadFormulas)
        throw std::runtime_error(
            OwnText::tr("Object variable or With block variable not set").toStdString());
    return *goThreadFormulas;
}

QString itemDataText(const QListWidget* list, int index) {
    return toText(listItemData(list, index));
}

qint16 pageMatGroup() {
    return toInt16(QVariant(page().lstMatGroup->currentText()));
}

// The pitch box read as a number in the user's locale, the one reading that the range check, the
// depth tables, the plan and the helix angle all take (a text that is none is a type mismatch).
double pitchBoxValue() {
    return toDouble(QVariant(page().txtPitch->text()));
}

// A typed pitch rounded to `decimals`, a tie judged on the digits typed: the value's shortest
// decimal form gives those digits back, whatever separators the locale typed them with.
double roundedPitch(double typed, int decimals) {
    const QString digits = QLocale::c().toString(typed, 'g', QLocale::FloatingPointShortest);
    return threading::thrRoundTyped(digits, decimals).value_or(roundToDecimals(typed, decimals));
}

// One action of the person (a click, a key, a pitch typed) can run the driver several times, as
// the pitch box's change handler runs it too; "choose a method first" shows once per action.
class Action {
public:
    Action() { ++depth_; }
    ~Action() {
        if (--depth_ == 0)
            askedForMethod_ = false;
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    static void askForMethod() {
        if (askedForMethod_)
            return;
        askedForMethod_ = true;
        plainMessage(text(11037));
    }

private:
    static inline int depth_ = 0;
    static inline bool askedForMethod_ = false;
};

// The grade column gives way to the vertical scroll bar that more grades than the grid's height
// holds bring, so that the mark column stays in sight and nothing scrolls sideways.
void fitGradeColumns(Grid* grid) {
    int rowsTwips = 0;
    for (int row = 1; row < grid->rows(); ++row) rowsTwips += grid->rowHeight(row);
    int room = grid->widthTwips();
    if (rowsTwips > grid->heightTwips())
        room -= pixelsToTwips(grid->table()->verticalScrollBar()->sizeHint().width());
    grid->setColWidth(0, std::min(kGradeColWidth, room - kMarkColWidth));
    grid->setColWidth(1, kMarkColWidth);
}

// The grade grid without grades: its hidden empty row 0 alone.
void emptyGrades(Grid* grid) {
    grid->clear();
    grid->setRows(1);
    fitGradeColumns(grid);
}

// The lists of the chain, in order.
enum class ChainStep { InsertSize, Dimension, Insert };

// Empties the lists after `step` and the result: a step that ends without a tool leaves nothing
// of the earlier choice after it, so neither the grid nor a listing shows another tool's plan.
void emptyAfter(ChainStep step) {
    Ui::thr_pageThread& p = page();
    if (step < ChainStep::Dimension)
        p.lstThreadDimension->clear();
    if (step < ChainStep::Insert)
        p.lstThreadInsert->clear();
    emptyGrades(p.flxThreadSort);
    ThrEmptyResult();
}

// The profile depth of a typed pitch from the depth tables.
void setProfileDepth(double typed) {
    const float p1 = static_cast<float>(roundedPitch(typed, 1));
    const std::optional<float> depth =
        threading::thrTableDepth(threading::thrDepthTable(gsThrType, gsThrSide), p1);
    // A pitch beyond the tables is cut to the insert's own depth, not to the last one looked up.
    gsngThrProfileDepth = depth.value_or(gGradeRowDepth);
    page().txtProfileDepth->setText(formatGeneral(gsngThrProfileDepth));
}

void setPitchMode(bool range) {
    QLineEdit* box = page().txtPitch;
    box->setProperty(kTagProperty, range ? QStringLiteral("TWO") : QStringLiteral("ONE"));
    box->setReadOnly(!range);
    box->setStyleSheet(
        range
            ? QStringLiteral("background-color: %1;").arg(Grid::fromColorValue(kRangeColor).name())
            : QStringLiteral("background-color: palette(button);"));
}

bool rangeMode() {
    return page().txtPitch->property(kTagProperty).toString() == QLatin1String("TWO");
}

QString pitchPrompt() {
    return text(11038) + gsCrLf + gsCrLf + formatGeneral(roundToDecimals(gdblThrPitchMin, 2)) +
           QStringLiteral(" - ") + formatGeneral(roundToDecimals(gdblThrPitchMax, 2));
}

// The prompt's answer replaces the box's text, which runs the box's change handler.
void askPitch(const QString& caption) {
    QString answer;
    {
        gPitchPromptOpen = true;
        struct Reset {
            ~Reset() { gPitchPromptOpen = false; }
        } reset;
        answer = ui().inputBox(pitchPrompt(), caption);
    }
    page().txtPitch->setText(answer);
}

// Enter in the diameter and pitch boxes calculates; focus on the pitch box of a range insert
// asks for the pitch once per entry.
class BoxEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                runUserHandler(cmdThrCalc_Click);
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && gPage && watched == gPage->ui->txtPitch) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The focus coming back from a prompt or another window is no new entry.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                QMetaObject::invokeMethod(
                    this, [] { runUserHandler(txtPitch_GotFocus); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

void openDialog(ThrDialog dialog) {
    gOpeners.open(dialog);
}

void connectPage(thr_pageThread* view) {
    Ui::thr_pageThread& p = *view->ui;
    setClickHandler(p.lstThreadCutter, lstThreadCutter_Click);
    setClickHandler(p.lstThreadDimension, lstThreadDimension_Click);
    setClickHandler(p.lstThreadInsert, lstThreadInsert_Click);
    QObject::connect(p.flxThreadSort, &Grid::clicked, view,
                     [] { runUserHandler(flxThreadSort_Click); });
    QObject::connect(p.txtPitch, &QLineEdit::textChanged, view,
                     [] { runUserHandler(txtPitch_Change); });
    QObject::connect(p.chkFlankFeed, &QCheckBox::stateChanged, view,
                     [] { runUserHandler(chkFlankFeed_Click); });
    auto* keys = new BoxEvents(view);
    p.txtPitch->installEventFilter(keys);
    p.txtDiameter->installEventFilter(keys);
    connectButton(p.cmdThrCalc, cmdThrCalc_Click);
    connectButton(p.cmdThread, cmdThread_Click);
    connectButton(p.Command30, Command30_Click);
    connectButton(p.cmdThrPrint, [] { openDialog(ThrDialog::DataListing); });
    connectButton(p.cmdProgram, [] { openDialog(ThrDialog::NcProgram); });
}

void setUpPage(thr_pageThread* view) {
    Ui::thr_pageThread& p = *view->ui;
    Grid* grades = p.flxThreadSort;
    grades->setRowHeight(0, 0);
    fitGradeColumns(grades);
    setPitchMode(false);
    // At start the locked box is grey, as designed.
    p.txtPitch->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(Grid::fromColorValue(0xC0C0C0).name()));
}

// ----- Gathering the driver's inputs -----

// Steps 4 to 11 of the driver: false when the run stops silently (range pitch not a number).
// `pitch` gets the pitch box as one number in the user's locale, none when it holds no number.
bool readInputs(ThreadFormulas& f, std::optional<double>& pitch) {
    Ui::thr_pageThread& p = page();
    if (p.txtDiameter->text().isEmpty()) {
        f.g_dbl_Diameter = 30;
        p.txtDiameter->setText(QStringLiteral("30"));
    }
    pitch = parseNumber(p.txtPitch->text());
    if (rangeMode()) {
        if (!pitch)
            return false;
        gsngThrPitch = static_cast<float>(roundedPitch(*pitch, 2));
    }
    f.g_dbl_Diameter = toDouble(QVariant(p.txtDiameter->text()));
    if (p.chkFlankFeed->checkState() == Qt::Unchecked)
        f.giFF = 0;
    else if (p.chkFlankFeed->checkState() == Qt::Checked)
        f.giFF = 1;
    const Grid* grades = p.flxThreadSort;
    // The grade the plan is computed with is the one the listings name.
    f.gsSortNr = grades->textMatrix(grades->row(), 0);
    f.giSortNr = ThrGetSortNr(f.gsSortNr);
    f.giMatGrp = pageMatGroup();
    f.coGradeChange();
    f.coMatChange();
    if (gsThrToolHand == QLatin1String("L"))
        f.giLeftHandThread = 1;
    else if (gsThrToolHand == QLatin1String("R"))
        f.giLeftHandThread = 0;
    return true;
}

bool selectionIncomplete() {
    return gsThrType.isEmpty() || gsThrSide.isEmpty() || gsThrFeedDir.isEmpty();
}

}  // namespace

// ---- Page ------------------------------------------------------------------------------------

void ThrAttachPage(thr_pageThread* view) {
    const bool again = view && gPage == view;
    gPage = view;
    PageHooks& hooks = pageHooks();
    if (!view) {
        hooks.updateThreadSortMarks = nullptr;
        hooks.thrFlexInit = nullptr;
        // Without its page nothing reads through the thread connection.
        ThrCloseDatabase();
        return;
    }
    if (!again) {
        setUpPage(view);
        connectPage(view);
    }
    hooks.updateThreadSortMarks = UpdateThreadSortMarks;
    hooks.thrFlexInit = ThrEnterPage;
}

thr_pageThread* ThrPage() {
    return gPage;
}

void ThrEmptyResult() {
    if (gPage) {
        Ui::thr_pageThread& p = *gPage->ui;
        // The plan's rows go, the captions of the header row stay: one empty row under them, as
        // on entering the page.
        Grid* grid = p.gridThrOutput;
        grid->setRows(grid->fixedRows());
        grid->setRows(grid->fixedRows() + 1);
        p.txtSpeed->clear();
        p.txtHelixAngle->clear();
    }
    // The listing and the NC program must not show an old plan under new inputs.
    if (goThreadFormulas)
        goThreadFormulas->bIsCalculated = false;
}

void ThrEnterPage(QWidget* form, const QString& gridName) {
    // The plan shown went with the object that computed it: what the page shows, Print prints.
    ThrEmptyResult();
    ThrFlexInit(form, gridName);
}

void ThrSetDialogOpener(ThrDialog dialog, std::function<void()> open) {
    gOpeners.set(dialog, std::move(open));
}

// ---- Shared by the thread dialogs -------------------------------------------------------------

void ThrCenterForm(QWidget* form) {
    const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    form->move(area.x() + (area.width() - form->width()) / 2,
               area.y() + (area.height() - form->height()) / 2);
}

void ThrSetCaptions(QWidget* form) {
    SetFormTexts(form);
}

void ThrSetOptionButtons(QWidget* form, bool value) {
    for (QRadioButton* option : form->findChildren<QRadioButton*>()) {
        // An exclusive option cannot be cleared on its own.
        const bool exclusive = option->autoExclusive();
        option->setAutoExclusive(false);
        const QSignalBlocker quiet(option);
        option->setChecked(value);
        option->setAutoExclusive(exclusive);
    }
}

void ThrClearSelection() {
    gsThrType.clear();
    gsThrTypeNr.clear();
    gsThrSide.clear();
    gsThrFeedDir.clear();
    gsThrToolHand.clear();
}

// ---- Tool lists ------------------------------------------------------------------------------

void ThrSetSearchParameters() {
    withThrError(OwnText::tr("Error in ThrSetSearchParameters. "), [] {
        ThreadFormulas& f = formulas();
        f.sThrThreadId = gsThrTypeNr;
        f.sThrPos3 = gsThrSide;
        f.sThrPos4 = gsThrHand;
    });
}

void ThrUpdateLst(QWidget* /*form: the main window, whose thread page is attached*/) {
    withThrError(OwnText::tr("Error in sub ThrUpdateLst. "), [] {
        Ui::thr_pageThread& p = page();
        p.lstThreadCutter->clear();
        // The plan shown goes with the lists; the refill calculates its own first grade.
        emptyAfter(ChainStep::InsertSize);
        ThreadFormulas& f = formulas();
        f.bAllowClick = false;
        ThrSetSearchParameters();
        ThrUpdateLstCutter(p.lstThreadCutter);
        const int size = listIndex(p.lstThreadCutter);
        if (size < 0)
            return;
        ThrUpdateLstDimension(itemDataText(p.lstThreadCutter, size), p.lstThreadDimension);
        if (listIndex(p.lstThreadDimension) < 0)
            return;
        ThrUpdateLstInsert(itemDataText(p.lstThreadCutter, size), p.lstThreadInsert);
        if (listIndex(p.lstThreadInsert) < 0)
            return;
        ThrUpdateLstSort(p.flxThreadSort, listText(p.lstThreadInsert));
        f.bAllowClick = true;
    });
}

void ThrUpdateLstCutter(QListWidget* list) {
    withThrError(OwnText::tr("Error in ThrUpdateLstCutter. "), [list] {
        std::vector<QString> sizeText(kSizeSlots + 1), matchCode(kSizeSlots + 1);
        list->clear();
        const ThreadFormulas& f = formulas();
        db::Recordset codes = ThrRunQuery(
            u"qryThrDistinctMatchM1",
            {{u"nThreadId", f.sThrThreadId}, {u"tPos3", f.sThrPos3}, {u"tPos4", f.sThrPos4}});
        if (codes.eof()) {
            addListEntry(list, QString());
            plainMessage(text(11051));
            return;
        }
        for (; !codes.eof(); codes.moveNext()) {
            const db::Recordset size = ThrRunQuery(
                u"qryThrDistinctClength", {{u"nMatchC1", toText(codes.field(u"MatchM1"))}});
            if (size.eof())
                continue;
            const QVariant cLength = size.field(u"CLength");
            std::optional<double> value;
            if (!cLength.isNull())
                value = parseNumber(toText(cLength));
            if (!value || roundHalfEven(*value) > kSizeSlots) {
                plainMessage(OwnText::tr("Error in ThrUpdateLstCutter. "));
                return;
            }
            const double slot = roundHalfEven(*value);
            if (slot < 1)
                throw std::out_of_range(OwnText::tr("Subscript out of range").toStdString());
            sizeText[size_t(slot)] = toText(cLength);
            matchCode[size_t(slot)] = toText(size.field(u"MatchC1"));
        }
        {
            const RedrawOff held(list);
            for (int slot = 1; slot <= kSizeSlots; ++slot)
                if (!sizeText[size_t(slot)].isEmpty())
                    addListEntry(list, sizeText[size_t(slot)],
                                 toInt32(QVariant(matchCode[size_t(slot)])));
        }
        selectListEntry(list, 0);
    });
}

void ThrUpdateLstDimension(const QString& nMatchC1, QListWidget* list) {
    withThrError(OwnText::tr("Error in ThrUpdateLstDimension. "), [&] {
        list->clear();
        db::Recordset rs = ThrRunQuery(u"qryThrDimension", {{u"nMatchC1", nMatchC1}});
        if (rs.eof()) {
            addListEntry(list, QString());
            return;
        }
        {
            const RedrawOff held(list);
            for (; !rs.eof(); rs.moveNext())
                addListEntry(list, toText(rs.field(u"Rem1")), toInt32(rs.field(u"MatchC1")));
        }
        selectListEntry(list, 0);
    });
}

void ThrUpdateLstInsert(const QString& nMatchC1, QListWidget* list) {
    withThrError(QString(), [&] {
        list->clear();
        const ThreadFormulas& f = formulas();
        db::Recordset rs = ThrRunQuery(u"qryThrDistinctRem1", {{u"nMatchC1", nMatchC1},
                                                               {u"nThreadId", f.sThrThreadId},
                                                               {u"tPos3", f.sThrPos3},
                                                               {u"tPos4", f.sThrPos4}});
        if (rs.eof()) {
            addListEntry(list, QString());
            return;
        }
        {
            const RedrawOff held(list);
            for (; !rs.eof(); rs.moveNext()) addListEntry(list, toText(rs.field(u"Rem1")));
        }
        selectListEntry(list, 0);
    });
}

void ThrUpdateLstSort(Grid* grid, const QString& insert) {
    withThrError(QString(), [&] {
        RedrawOff off(grid);
        grid->clear();
        grid->setRows(1);
        db::Recordset rs = ThrRunQuery(u"qryThrSorts", {{u"tRem1", insert}});
        if (rs.eof()) {
            grid->addItem(QString());
            return;
        }
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant sort = rs.field(u"Sort");
            if (sort.isNull())
                continue;
            const QString grade = sort.toString();
            const QString marker = ThrGetHmMarker(grade);
            grid->setCols(2);
            grid->setRowHeight(0, 0);
            grid->addItem(
                grade + QChar(u'\t') +
                (marker == QLatin1String("x") ? QStringLiteral("x") : QStringLiteral(" ")));
            const int row = grid->rows() - 1;
            grid->setRowData(row, toInt32(rs.field(u"ID")));
            grid->setRow(row);
            grid->setCol(1);
            if (marker == QLatin1String("x") || marker == QLatin1String("*"))
                grid->setCellForeColor(row, 1, Grid::fromColorValue(kMarkColor));
        }
        grid->setRow(1);
        grid->setCol(0);
        grid->setColSel(1);
    });
    fitGradeColumns(grid);
}

QString ThrGetHmMarker(const QString& grade) {
    try {
        const db::Recordset rs = ThrRunQuery(
            u"ThreadHmfakt", {{u"nROW", ThrGetSortNr(grade)}, {u"nCOL", pageMatGroup()}});
        if (rs.eof())
            return QStringLiteral("EOF");
        const QVariant factor = rs.field(u"Hmfakt");
        if (!factor.isNull() && toDouble(factor) == 0)
            return QStringLiteral("x");
        return QStringLiteral("*");
    } catch (const std::exception&) {
        return QStringLiteral("Error");
    }
}

qint16 ThrGetSortNr(const QString& grade) {
    static const QString codes[] = {
        QStringLiteral("GV21"), QStringLiteral("GV31"),  QStringLiteral("GV41"),
        QStringLiteral("GV51"), QStringLiteral("T36K"),  QStringLiteral("T2J"),
        QStringLiteral("Z26"),  QStringLiteral("GV301"),
    };
    for (qint16 i = 0; i < qint16(std::size(codes)); ++i)
        if (grade == codes[i])
            return qint16(i + 1);
    return 0;
}

void UpdateThreadSortMarks() {
    Grid* grid = page().flxThreadSort;
    for (int row = 1; row < grid->rows(); ++row) {
        const QString marker = ThrGetHmMarker(grid->textMatrix(row, 0));
        grid->setRow(row);
        grid->setCol(1);
        grid->setText(marker == QLatin1String("x") ? QStringLiteral("x") : QString());
    }
}

// ---- Pitch and profile depth -----------------------------------------------------------------

void ThrUpdateCalcData(const QString& nID, QWidget* /*form: the main window*/) {
    // A row that fails half-way leaves zeros, never the previous row's values, so the run ends
    // at the input check.
    gsngThrProfileDepth = 0;
    gGradeRowDepth = 0;
    gdblThrPitchMin = 0;
    gdblThrPitchMax = 0;
    gsngThrRadius = 0;
    gsngThrArc = 0;
    gsngThrPitch = 0;
    try {
        Ui::thr_pageThread& p = page();
        const db::Recordset rs = ThrRunQuery(u"qryThrCalcData", {{u"nID", nID}});
        const QVariant cLength = rs.field(u"CLength");
        p.txtProfileDepth->setText(toText(cLength));
        gsngThrProfileDepth = toSingle(cLength);
        gGradeRowDepth = gsngThrProfileDepth;
        const double pitchMin = roundToDecimals(toSingle(rs.field(u"DMMin")), 2);
        const double pitchMax = roundToDecimals(toSingle(rs.field(u"DMMax")), 2);
        gdblThrPitchMin = pitchMin;
        gdblThrPitchMax = pitchMax;
        gsngThrRadius = toSingle(rs.field(u"CRadius"));
        gsngThrArc = toSingle(rs.field(u"CArc"));
        if (pitchMin > 0 && pitchMax > 0) {
            p.txtTPI->setText(toText(rs.field(u"zmax")) + QStringLiteral(" - ") +
                              toText(rs.field(u"zmin")));
            setPitchMode(true);
            p.txtPitch->clear();
        } else {
            p.txtTPI->clear();
            gsngThrPitch = static_cast<float>(pitchMin);
            gdblThrPitchMin = pitchMin;
            gdblThrPitchMax = 0;
            setPitchMode(false);
            p.txtPitch->setText(formatGeneral(pitchMin));
        }
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

void ThrCheckPitch(QWidget* /*form: the main window*/) {
    for (;;) {
        QLineEdit* box = page().txtPitch;
        if (!(gdblThrPitchMin > 0) || !(gdblThrPitchMax > 0) || box->text().isEmpty())
            return;
        double typed = 0;
        try {
            typed = pitchBoxValue();
        } catch (const std::exception& e) {
            plainMessage(describe(e));
            return;
        }
        const double entered = roundedPitch(typed, 2);
        if (entered > roundToDecimals(gdblThrPitchMax, 2)) {
            askPitch(text(11039));
        } else if (entered < roundToDecimals(gdblThrPitchMin, 2)) {
            askPitch(text(11040));
        } else {
            setProfileDepth(typed);
            return;
        }
    }
}

void ThrSetProfileDepth() {
    setProfileDepth(pitchBoxValue());
}

bool ThrCheckInput() {
    if (gsngThrProfileDepth > 0 && gdblThrPitchMin > 0 && gsngThrRadius > 0 && gsngThrArc > 0)
        return true;
    gsThrInputError = OwnText::tr("Error in input: ") + QStringLiteral("CLength: ") +
                      formatGeneral(gsngThrProfileDepth) + QStringLiteral(", ") +
                      QStringLiteral("DMMin: ") + formatGeneral(gdblThrPitchMin) +
                      QStringLiteral(", ") + QStringLiteral("CRadius: ") +
                      formatGeneral(gsngThrRadius) + QStringLiteral(", ") +
                      QStringLiteral("CArc: ") + formatGeneral(gsngThrArc) + QStringLiteral(".");
    return false;
}

// ---- Handlers --------------------------------------------------------------------------------

void cmdThrCalc_Click() {
    if (!gPage)
        return;
    const Action action;
    Ui::thr_pageThread& p = page();
    if (listText(p.lstThreadCutter).isEmpty()) {
        Action::askForMethod();
        return;
    }
    ThrEmptyResult();
    // Without a confirmed type and method (a cancelled dialog empties them) there is nothing to
    // plan: an internal insert would be planned as an external one.
    if (!goThreadFormulas || selectionIncomplete()) {
        Action::askForMethod();
        return;
    }
    ThreadFormulas& f = *goThreadFormulas;
    try {
        std::optional<double> pitch;
        if (!readInputs(f, pitch))
            return;
        WaitCursor wait;
        f.bIsCalculated = false;
        if (!ThrCheckInput()) {
            p.lblWarning->setText(gsThrInputError);
            return;
        }
        if (f.Calculate()) {
            ThrFlexInit(gPage->window(), QStringLiteral("gridThrOutput"));
            // The typed pitch unrounded; a box without a number gives "Error" there.
            f.HelixAngle(p.txtHelixAngle, pitch.value_or(std::nan("")),
                         toDouble(QVariant(p.txtDiameter->text())));
            f.PrintData(p.gridThrOutput, p.txtSpeed);
            f.bIsCalculated = true;
            // The thread type planned, also for an object renewed since the method was chosen.
            f.gsWarningCurrent = ThrTypeTitle();
            p.lblWarning->setText(f.gsWarningCurrent);
        } else {
            p.gridThrOutput->clear();
            p.lblWarning->setText(text(f.g_dbl_WCFakt > 0 ? 11047 : 110));
        }
    } catch (const std::exception& e) {
        f.bIsCalculated = false;
        plainMessage(describe(e));
    }
}

void chkFlankFeed_Click() {
    cmdThrCalc_Click();
}

void Command30_Click() {
    openDialog(ThrDialog::MaterialGroup);
}

void cmdThread_Click() {
    ShowThreadMethodDialog();
}

void lstThreadCutter_Click() {
    const Action action;
    try {
        Ui::thr_pageThread& p = page();
        if (!formulas().bAllowClick)
            return;
        const int index = listIndex(p.lstThreadCutter);
        if (index < 0)
            return;
        ThrUpdateLstDimension(itemDataText(p.lstThreadCutter, index), p.lstThreadDimension);
        if (listIndex(p.lstThreadDimension) < 0)
            emptyAfter(ChainStep::Dimension);
    } catch (const std::exception& e) {
        plainMessage(describe(e));
    }
}

void lstThreadDimension_Click() {
    const Action action;
    Ui::thr_pageThread& p = page();
    if (!goThreadFormulas || !goThreadFormulas->bAllowClick)
        return;
    // The inserts follow the insert size, not the chosen dimension.
    const int size = listIndex(p.lstThreadCutter);
    if (size < 0)
        return;
    ThrUpdateLstInsert(itemDataText(p.lstThreadCutter, size), p.lstThreadInsert);
    if (listIndex(p.lstThreadInsert) < 0)
        emptyAfter(ChainStep::Insert);
}

void lstThreadInsert_Click() {
    const Action action;
    Ui::thr_pageThread& p = page();
    ThrUpdateLstSort(p.flxThreadSort, listText(p.lstThreadInsert));
    flxThreadSort_Click();
}

void flxThreadSort_Click() {
    const Action action;
    Ui::thr_pageThread& p = page();
    if (goThreadFormulas)
        goThreadFormulas->iLstLevel = 4;
    const Grid* grid = p.flxThreadSort;
    const int row = grid->row();
    ThrUpdateCalcData(grid->rowData(row).toString(), gPage->window());
    // The grade is column 0 of the row, wherever in the row the click went.
    if (goThreadFormulas)
        goThreadFormulas->gsSortNr = grid->textMatrix(row, 0);
    cmdThrCalc_Click();
}

void txtPitch_Change() {
    const Action action;
    if (!gPage)
        return;
    ThrCheckPitch(gPage->window());
    cmdThrCalc_Click();
}

void txtPitch_GotFocus() {
    if (!gPage || gPitchPromptOpen || !rangeMode())
        return;
    if (gdblThrPitchMin > 0 && gdblThrPitchMax > 0)
        askPitch(QStringLiteral("Pitch"));
}

}  // namespace marlevo
