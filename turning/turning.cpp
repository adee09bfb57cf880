#include "turning.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <map>
#include <stdexcept>

#include "calccheck.h"
#include "database.h"
#include "datacontrol.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "numbers.h"
#include "pagehooks.h"
#include "pagesupport.h"
#include "resultrows.h"
#include "texts.h"
#include "translation.h"
#include "tu_calc.h"
#include "tu_frmDiameter.h"
#include "tu_frmEasy.h"
#include "tu_frmSurface.h"
#include "tu_pageTurning.h"
#include "userhandler.h"

namespace marlevo {

using turning::TuCalcInput;
using turning::TuCalcResult;

namespace {

QPointer<tu_pageTurning> gPage;
DialogOpeners<TuDialog> gOpeners;

constexpr int kGradeRowHeight = 200;
constexpr long kMarkColor = 255;  // red
// The grade grid shows the name and the mark; the part id in column 2 is only its key.
constexpr int kGradeNameWidth = 1275;
constexpr int kGradeMarkWidth = 210;

Ui::tu_pageTurning& page() {
    if (!gPage)
        throw std::logic_error(OwnText::tr("The turning page is not loaded").toStdString());
    return *gPage->ui;
}

db::Recordset selectParts(const QVariant& mid) {
    return db::runStoredQuery(database(), u"qrySelectParts", {{u"Mid", midText(mid)}});
}

db::Recordset selectPartsTurning(const QVariant& mid) {
    return db::runStoredQuery(database(), u"qrySelectPartsTurning", {{u"Mid", midText(mid)}});
}

QVariant selectedDimension() {
    QListWidget* list = page().tu_lstDimension;
    return listItemData(list, listIndex(list));
}

QVariant selectedHolder() {
    QListWidget* list = page().tu_lstHolder;
    return listItemData(list, listIndex(list));
}

bool isTrue(const QVariant& v) {
    return !v.isNull() && toDouble(v) != 0;
}

// ----- Emptying what belongs to an earlier choice -----

// Where a chain step left the page without a tool: everything from that point on described the
// earlier tool, and Print or Transfer would hand it on as if it were current.
enum class Stale {
    Dimensions,  // no holder family selected
    Inserts,     // no dimension selected
    Grades,      // no insert selected
    PartData,    // no grade row chosen: the dimension's labels and the grade's depth preset
    Results,     // no calculation for the choice shown
};

// The tool, grade and material group of the result grid's rows, as the page highlights them.
struct RowsChoice {
    QVariant dimension;
    QString insert;
    QString gradeName;
    QString gradePart;
    QString group;
    bool operator==(const RowsChoice&) const = default;
};
ShownChoice<RowsChoice> gShown;

RowsChoice currentChoice() {
    Ui::tu_pageTurning& p = page();
    RowsChoice c{{}, listText(p.tu_lstInsert), {}, {}, p.lstMatGroup->currentText()};
    ignoringFailures([&c] { c.dimension = selectedDimension(); });
    const Grid* grades = p.tu_lstSort;
    if (gradeChosen(*grades) && grades->cols() > 2) {
        c.gradeName = grades->textMatrix(grades->row(), 0);
        c.gradePart = grades->textMatrix(grades->row(), 2);
    }
    return c;
}

// Empties the result frame: the grid down to its header, the status.
void clearResult() {
    Ui::tu_pageTurning& p = page();
    p.tu_gridOutput->setRows(1);
    p.tu_txtStatus->clear();
    gShown.forget();
}

void clearFrom(Stale from) {
    Ui::tu_pageTurning& p = page();
    switch (from) {
        case Stale::Dimensions:
            p.tu_lstDimension->clear();
            [[fallthrough]];
        case Stale::Inserts:
            p.tu_lstInsert->clear();
            [[fallthrough]];
        case Stale::Grades:
            p.tu_lstSort->setRows(0);
            [[fallthrough]];
        case Stale::PartData:
            for (QLabel* label : {p.tu_txtRem1, p.tu_txtKappa, p.tu_lblKappa}) label->clear();
            p.tu_txtap->clear();
            [[fallthrough]];
        case Stale::Results:
            clearResult();
            break;
    }
}

// ----- Gathering the inputs of the calculation -----

void readGradeRow(TuCalcInput& in, QString& partId) {
    const Grid* grid = page().tu_lstSort;
    try {
        const int row = grid->row();
        in.gradeMark = grid->textMatrix(row, 1);
        in.gradeName = grid->textMatrix(row, 0);
        partId = grid->textMatrix(row, 2);
    } catch (const std::exception& e) {
        in.gradeRowError = describe(e);
    }
}

void readPart(TuCalcInput& in, const QString& partId) {
    try {
        const db::Recordset rs = selectPartsTurning(partId);
        in.start = int16Field(rs, u"Start");
        in.stop = int16Field(rs, u"Stop");
        in.y = singleField(rs, u"y");
        in.yjust = singleField(rs, u"yjust");
    } catch (const std::exception& e) {
        in.start = in.stop = in.y = in.yjust = failure(e);
    }
}

void readGradeFactor(TuCalcInput& in) {
    try {
        const db::Recordset rs =
            db::runStoredQuery(database(), u"qrySelectSortTurning", {{u"Sort1", in.gradeName}});
        in.gradeFound = !rs.eof();
        in.hFactor = singleField(rs, QString(QStringLiteral("HM") + in.group));
    } catch (const std::exception& e) {
        in.gradeFound = true;
        in.hFactor = failure(e);
    }
}

void readMaterialGroup(TuCalcInput& in) {
    try {
        const db::Recordset rs =
            db::runStoredQuery(database(), u"qrySelectMatGroup", {{u"matgroupid", in.group}});
        in.v0t = singleField(rs, u"v0t");
        in.kc11 = doubleField(rs, u"kc11");
        in.mc = singleField(rs, u"mc");
    } catch (const std::exception& e) {
        in.v0t = in.kc11 = in.mc = failure(e);
    }
}

// The feed rows the steps read; the query is not run when the steps cannot be read (the
// calculation fails before it would).
void readFeeds(TuCalcInput& in) {
    if (!in.start.ok() || !in.stop.ok())
        return;
    const double start = *in.start.value;
    const double stop = *in.stop.value;
    if (start < -32768 || stop > 32767 || start > stop)
        return;
    try {
        db::Recordset rs = db::runStoredQuery(database(), u"qrySelectFeed",
                                              {{u"Start", qint16(start)}, {u"Stop", qint16(stop)}});
        for (double step = start; step <= stop && !rs.eof(); ++step, rs.moveNext())
            in.feeds.push_back(singleField(rs, u"Feed"));
    } catch (const std::exception& e) {
        in.feeds.assign(1, failure(e));
    }
}

TuCalcInput gatherInputs() {
    Ui::tu_pageTurning& p = page();
    TuCalcInput in;
    in.hasHolders = p.tu_lstHolder->count() > 0;
    if (!in.hasHolders)
        return in;
    QString partId;
    readGradeRow(in, partId);
    in.group = p.lstMatGroup->currentText();
    in.relFeed = boxNumber(p.tu_txtRelFeed->text());
    in.relSpeed = boxNumber(p.tu_txtRelSpeed->text());
    in.ap = boxNumber(p.tu_txtap->text());
    in.maxAp = gsngTuMaxAp;
    in.diameter = boxNumber(p.tu_txtDiameter->text());
    in.kappa = boxNumber(p.tu_txtKappa->text());
    if (in.gradeRowError.isEmpty()) {
        readPart(in, partId);
        readGradeFactor(in);
    }
    readMaterialGroup(in);
    readFeeds(in);
    return in;
}

// ----- Writing the result -----

QString rowText(const turning::TuRow& r) {
    const QChar tab(u'\t');
    return formatFixed(r.f, 2) + tab + formatFixed(r.h, 2) + tab + formatFixed(r.vc, 0) + tab +
           formatFixed(r.n, 0) + tab + formatFixed(r.p, 0);
}

QString errorText(const turning::TuCalcError& e) {
    const QChar lf(u'\n');
    return e.description + lf + lf + QStringLiteral("hm:") + formatGeneral(e.h) + lf +
           QStringLiteral("Kappa:") + formatGeneral(e.kappa) + lf + QStringLiteral("D:") +
           formatGeneral(e.d) + lf + QStringLiteral("v0t:") + formatGeneral(e.v0t) + lf +
           QStringLiteral("ap:") + formatGeneral(e.ap) + lf;
}

void applyStatus(const TuCalcResult& r) {
    QString status;
    for (int id : r.statusTexts) {
        if (!status.isEmpty())
            status += gsCrLf;
        status += text(id);
    }
    page().tu_txtStatus->setPlainText(status);
}

void applyGrid(const TuCalcResult& r) {
    Grid* grid = page().tu_gridOutput;
    if (r.gridCleared) {
        std::vector<QString> rows;
        for (const turning::TuRow& row : r.rows) rows.push_back(rowText(row));
        refillResultRows(*grid, rows);
    }
    if (r.gridHeight) {
        grid->resize(grid->width(), twipsToPixels(*r.gridHeight));
        grid->setCol(0);
        grid->setColSel(4);
    }
}

void applyResult(const TuCalcResult& r) {
    if (!r.ran)
        return;
    applyStatus(r);
    if (r.limitMessage) {
        const QString limit = shownText(*r.limitMessage);
        HandleError(1004, limit);
        page().tu_txtap->setText(limit);
    }
    if (r.stopText) {
        plainMessage(text(r.stopText));
        return;
    }
    applyGrid(r);
    if (r.error)
        plainMessage(errorText(*r.error));
}

// ----- Handlers of the buttons -----

void openDialog(TuDialog dialog) {
    gOpeners.open(dialog);
}

void connectPage(tu_pageTurning* view) {
    Ui::tu_pageTurning& p = *view->ui;
    setClickHandler(p.tu_lstHolder, TuLstHolderClick);
    setClickHandler(p.tu_lstDimension, TuLstDimensionClick);
    setClickHandler(p.tu_lstInsert, TuLstInsertClick);
    QObject::connect(p.tu_lstSort, &Grid::clicked, view, [] { runUserHandler(TuLstSortClick); });
    QObject::connect(p.tu_lstSort, &Grid::mouseUp, view, [] { runUserHandler(TuLstSortMouseUp); });
    QObject::connect(p.tu_gridOutput, &Grid::clicked, view,
                     [] { runUserHandler(TuGridOutputClick); });
    // The operation button is the main window's (it opens the picker); the spinners and the
    // keys of the parameter boxes are the main window's too.
    const std::pair<QPushButton*, TuDialog> buttons[] = {
        {p.Command19, TuDialog::MaterialGroup}, {p.Command13, TuDialog::Easy},
        {p.Command18, TuDialog::Surface},       {p.Command15, TuDialog::Depth},
        {p.Command17, TuDialog::Depth},
    };
    for (const auto& [button, dialog] : buttons)
        connectButton(button, [dialog = dialog] { TuOpenDialog(dialog); });
    Grid* grades = p.tu_lstSort;
    grades->setColWidth(0, kGradeNameWidth);
    grades->setColWidth(1, kGradeMarkWidth);
    grades->setColWidth(2, 0);
}

}  // namespace

void TuAttachPage(tu_pageTurning* view) {
    const bool again = view && gPage == view;
    gPage = view;
    if (!again)
        gShown.forget();
    PageHooks& hooks = pageHooks();
    if (!view) {
        hooks.tuCalculate = nullptr;
        hooks.tuUpdateLstSort = nullptr;
        hooks.tuUpdateOperation = nullptr;
        hooks.tuUpdateLstHolder = nullptr;
        return;
    }
    if (!again)
        connectPage(view);
    TuSetDialogOpener(TuDialog::Easy, ShowTuFrmEasy);
    TuSetDialogOpener(TuDialog::Surface, ShowTuFrmSurface);
    TuSetDialogOpener(TuDialog::Depth, ShowTuFrmDiameter);
    hooks.tuCalculate = TuCalculate;
    hooks.tuUpdateLstSort = TuUpdateLstSort;
    hooks.tuUpdateOperation = TuUpdateOperation;
    hooks.tuUpdateLstHolder = TuUpdateLstHolder;
}

tu_pageTurning* TuPage() {
    return gPage;
}

void TuUpdateOperation(long /*operationId: the current operation glOperationID is shown*/) {
    Ui::tu_pageTurning& p = page();
    DataControl* data = p.tu_dataOper;
    data->findFirst(QStringLiteral("ID = ") + QString::number(glOperationID));
    if (data->noMatch()) {
        // An operation the tree does not hold: the button offers the choice again.
        p.Command14->setText(text(139));
        p.tu_oleOper->clearPicture();
        return;
    }
    QString caption = data->fieldOrEmpty(QString(QStringLiteral("Name1_") + gsLanguage)).toString();
    const QVariant second = data->fieldOrEmpty(QString(QStringLiteral("Name2_") + gsLanguage));
    if (!second.isNull())
        caption += QChar(u'\n') + second.toString();
    p.Command14->setText(caption);
}

void TuUpdateLstHolder(long groupId) {
    withErrorText(2007, [groupId] { fillFamilyList(page().tu_lstHolder, groupId); });
    if (listIndex(page().tu_lstHolder) < 0)
        clearFrom(Stale::Dimensions);
}

void TuLstHolderClick() {
    TuUpdateLstDimension();
}

void TuUpdateLstDimension() {
    withErrorText(134, [] {
        Ui::tu_pageTurning& p = page();
        if (listText(p.tu_lstHolder).isEmpty())
            return;
        db::Recordset rs = db::runStoredQuery(database(), u"qryDimension",
                                              {{u"ShortRemID", toInt32(selectedHolder())}});
        p.tu_lstDimension->clear();
        qint32 hostMatch = 0;
        qint32 firstMatch = 0;
        int hostEntry = 0;
        {
            const RedrawOff held(p.tu_lstDimension);
            for (; !rs.eof(); rs.moveNext()) {
                const QString shortened = turning::tuShortDesignation(toText(rs.field(u"Rem1")));
                const int entry =
                    addListEntry(p.tu_lstDimension, shortened, toInt32(rs.field(u"Mid")));
                if (gbHostCommand && shortened == gsHostDim) {
                    hostEntry = entry;
                    hostMatch = toInt32(rs.field(u"MatchC1"));
                }
                if (firstMatch == 0)
                    firstMatch = toInt32(rs.field(u"MatchC1"));
            }
        }
        selectListEntry(p.tu_lstDimension, gbHostCommand ? hostEntry : 0);
        const db::Recordset easy = db::runStoredQuery(
            database(), u"qryInsertEasyInit_tu",
            {{u"MatchM1", QString::number(hostMatch != 0 ? hostMatch : firstMatch)}});
        bool offered = false;
        if (!easy.eof()) {
            for (int n = 1; n <= 9 && !offered; ++n)
                offered = isTrue(easy.field(QString(QStringLiteral("MV%1").arg(n))));
        }
        p.Command13->setEnabled(offered);
    });
    Ui::tu_pageTurning& p = page();
    if (listIndex(p.tu_lstHolder) >= 0 && listIndex(p.tu_lstDimension) < 0)
        clearFrom(Stale::Inserts);
}

void TuLstDimensionClick() {
    Ui::tu_pageTurning& p = page();
    p.tu_txtRelSpeed->setText(QStringLiteral("0"));
    p.tu_txtRelFeed->setText(QStringLiteral("0"));
    TuUpdateLstInsert();
}

void TuUpdateLstInsert() {
    withErrorText(135, [] {
        Ui::tu_pageTurning& p = page();
        const db::Recordset dimension = selectParts(selectedDimension());
        p.tu_lstInsert->clear();
        const QVariant match = dimension.field(u"MatchC1");
        if (match.isNull()) {
            plainMessage(text(107));
            return;
        }
        db::Recordset rs =
            db::runStoredQuery(database(), u"qryInsert_tu", {{u"MatchM1", toText(match)}});
        const int hostEntry = fillInsertList(p.tu_lstInsert, rs).value_or(0);
        if (gbHostCutData)
            selectListEntry(p.tu_lstInsert, hostEntry);
        else if (p.tu_lstInsert->count() > 0)
            selectListEntry(p.tu_lstInsert, 0);
    });
    if (listIndex(page().tu_lstInsert) < 0)
        clearFrom(Stale::Grades);
}

void TuLstInsertClick() {
    TuUpdateLstSort(QString());
}

void TuUpdateLstSort(const QString& sCaller) {
    bool refilled = false;
    bool failed = true;
    try {
        Ui::tu_pageTurning& p = page();
        Grid* grid = p.tu_lstSort;
        const bool keepRow = sCaller == QLatin1String("MatGroup");
        int keptRow = keepRow ? grid->row() : 0;
        const db::Recordset dimension = selectParts(selectedDimension());
        const QString match = toText(dimension.field(u"MatchC1"));
        db::Recordset rs = db::runStoredQuery(
            database(), u"qrySort", {{u"Rem1", listText(p.tu_lstInsert)}, {u"MatchM1", match}});
        const QString factorColumn = QStringLiteral("HM") + p.lstMatGroup->currentText();
        {
            RedrawOff off(grid);
            grid->setRows(0);
            refilled = true;
            for (int i = 0; !rs.eof(); rs.moveNext(), ++i) {
                const QString sort = toText(rs.field(u"Sort"));
                const db::Recordset factor =
                    db::runStoredQuery(database(), u"qrySelectSortTurning", {{u"Sort1", sort}});
                grid->addItem(sort + QStringLiteral("\t\t") + toText(rs.field(u"Mid")));
                grid->setRow(i);
                if (gbHostCutData && toInt32(rs.field(u"ID")) == glHostInsertID)
                    keptRow = i;
                if (!factor.eof()) {
                    const QVariant h = factor.field(factorColumn);
                    if (!h.isNull() && toDouble(h) == 0) {
                        grid->setTextMatrix(i, 1, QStringLiteral("x"));
                        grid->setCellForeColor(i, 1, Grid::fromColorValue(kMarkColor));
                        grid->setCellFontBold(i, 1, true);
                        grid->setCellFontName(i, 1, QStringLiteral("System"));
                    }
                }
            }
            for (int i = 0; i < grid->rows(); ++i) grid->setRowHeight(i, kGradeRowHeight);
            const int row = keepRow || gbHostCutData ? keptRow : 0;
            grid->setRow(row);
            grid->setRowSel(row);
            grid->setCol(0);
            grid->setColSel(1);
        }
        failed = false;
        TuUpdatePartData();
        TuCalculate();
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::NoCurrentRecord)
            plainMessage(text(108));
        else
            plainMessage(text(136) + gsCrLf + e.text());
    } catch (const std::exception& e) {
        plainMessage(text(136) + gsCrLf + describe(e));
    }
    // Whatever failed, no grade was chosen and nothing was calculated for this insert; grades
    // still listed from before the refill are another insert's.
    if (failed)
        clearFrom(refilled ? Stale::PartData : Stale::Grades);
}

std::optional<float> TuMaxApOfPart(const QString& partId) {
    const db::Recordset rs = selectPartsTurning(partId);
    if (rs.eof())
        return std::nullopt;
    const auto orZero = [](const QVariant& v) { return v.isNull() ? 0.0f : toSingle(v); };
    const double product = double(orZero(rs.field(u"Relap"))) * orZero(rs.field(u"Maxa"));
    return static_cast<float>(roundToDecimals(product, 1));
}

void TuUpdatePartData() {
    try {
        Ui::tu_pageTurning& p = page();
        const Grid* grid = p.tu_lstSort;
        if (const std::optional<float> maxAp = TuMaxApOfPart(grid->textMatrix(grid->row(), 2))) {
            gsngTuMaxAp = *maxAp;
            if (gsHostMode == QLatin1String("CutData") && gbHostCommand) {
                p.tu_txtap->setText(formatFixed(gsngHostAp, 1));
                p.tu_txtDiameter->setText(formatFixed(gsngHostDM, 1));
            } else {
                p.tu_txtap->setText(formatFixed(gsngTuMaxAp, 1));
            }
        }
        const db::Recordset dimension = selectPartsTurning(selectedDimension());
        p.tu_txtRem1->setText(toText(dimension.field(u"Rem1")));
        const QVariant arc = dimension.field(u"CMainArc");
        const QString kappa = formatFixed(arc.isNull() ? 0.0f : toSingle(arc), 1);
        p.tu_txtKappa->setText(kappa);
        p.tu_lblKappa->setText(kappa);
    } catch (const std::exception&) {
        HandleError(1008);
    }
}

void TuCalculate() {
    runPageCalculation(PageCalculation<RowsChoice, TuCalcResult>{
        .attached = bool(gPage),
        .shown = gShown,
        .highlighted = currentChoice,
        .clear = clearResult,
        // Without a grade nothing is chosen: the page stays as it is, as without holders.
        .chosen = [] { return gradeChosen(*page().tu_lstSort); },
        .calculate = [] { return turning::tuCalculate(gatherInputs()); },
        .apply = applyResult,
        // Whatever else fails ends the run with the same box, no value read yet.
        .failureText = [](const QString& d) { return errorText(turning::TuCalcError{d}); },
    });
}

void TuLstSortClick() {
    try {
        const Grid* grid = page().tu_lstSort;
        if (grid->text().isEmpty())
            return;
        // The limit follows the clicked grade, not the row chosen at the last refill; the box
        // keeps what the user typed.
        if (const std::optional<float> maxAp = TuMaxApOfPart(grid->textMatrix(grid->row(), 2)))
            gsngTuMaxAp = *maxAp;
        TuCalculate();
    } catch (const std::exception&) {
        // A click beside the cells changes nothing.
    }
}

void TuSelectGradeRow(int row) {
    Grid* grid = page().tu_lstSort;
    grid->setRow(row);
    grid->setCol(0);
    grid->setRowSel(row);
    grid->setColSel(1);
    TuCalculate();
}

void TuLstSortMouseUp() {
    try {
        Grid* grid = page().tu_lstSort;
        grid->setRowSel(grid->row());
    } catch (const std::exception&) {
    }
}

void TuGridOutputClick() {
    Grid* grid = page().tu_gridOutput;
    grid->setRowSel(grid->row());
}

void TuSetDialogOpener(TuDialog dialog, std::function<void()> open) {
    gOpeners.set(dialog, std::move(open));
}

void TuOpenDialog(TuDialog dialog) {
    if ((dialog == TuDialog::Easy || dialog == TuDialog::Surface) &&
        listIndex(page().tu_lstHolder) == -1) {
        plainMessage(text(2100));
        return;
    }
    openDialog(dialog);
}

}  // namespace marlevo
