#include "milling.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <map>
#include <optional>
#include <stdexcept>

#include "database.h"
#include "datacontrol.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "mi_calc.h"
#include "mi_pageMilling.h"
#include "numbers.h"
#include "pagehooks.h"
#include "pagesupport.h"
#include "resultrows.h"
#include "texts.h"
#include "translation.h"
#include "ui.h"
#include "userhandler.h"

namespace marlevo {

using milling::MiCalcInput;
using milling::MiCalcResult;

namespace {

QPointer<mi_pageMilling> gPage;
DialogOpeners<MiDialog> gOpeners;
QString gHmStartText;
QString gHmStepText;

// Layout of the selection frame, in twips.
constexpr int kDiameterWidth = 915;
constexpr int kHeadListWidth = 3075;
constexpr int kInsertLabelLeft = 6660;
constexpr int kHeadLabelLeft = 5640;
constexpr int kGradeRowHeight = 200;
constexpr long kMarkColor = 255;  // red

Ui::mi_pageMilling& page() {
    if (!gPage)
        throw std::logic_error(OwnText::tr("The milling page is not loaded").toStdString());
    return *gPage->ui;
}

bool startsWithQH(const QVariant& rem1) {
    return !rem1.isNull() && rem1.toString().startsWith(QLatin1String("QH"));
}

db::Recordset selectParts(const QVariant& mid) {
    return db::runStoredQuery(database(), u"qrySelectParts", {{u"Mid", midText(mid)}});
}

// The body (or head) row of the selected diameter entry. The insert list, the cutter data and
// the grade list of one selection read it inside one action: the database layer answers the
// repeated query from the row already read.
db::Recordset selectedBody() {
    QListWidget* list = page().lstDiameter;
    return selectParts(listItemData(list, listIndex(list)));
}

QVariant selectedFamilyId() {
    QListWidget* list = page().lstCutter;
    return listItemData(list, listIndex(list));
}

void applyHeadLayout(bool head) {
    Ui::mi_pageMilling& p = page();
    QRect g = p.lstDiameter->geometry();
    g.setWidth(twipsToPixels(head ? kHeadListWidth : kDiameterWidth));
    p.lstDiameter->setGeometry(g);
    p.lstInsert->setVisible(!head);
    p.lblDiameter->setVisible(!head);
    p.lblInsert->move(twipsToPixels(head ? kHeadLabelLeft : kInsertLabelLeft), p.lblInsert->y());
}

// ----- What the page shows for the chosen tool -----

// The tool, grade and material group a calculation ran for, as the page highlights them (an
// entry not chosen stays empty).
struct MiChoice {
    long operation = 0;
    QVariant family, diameter;
    QString insert, grade, gradePart, group;
    bool operator==(const MiChoice&) const = default;
};

ShownChoice<MiChoice> gShown;

MiChoice highlightedChoice() {
    Ui::mi_pageMilling& p = page();
    MiChoice c{glOperationID, {}, {}, listText(p.lstInsert), {}, {}, p.lstMatGroup->currentText()};
    ignoringFailures([&c, &p] {
        c.family = selectedFamilyId();
        c.diameter = listItemData(p.lstDiameter, listIndex(p.lstDiameter));
    });
    ignoringFailures([&c, &p] {
        const Grid* grades = p.lstSort;
        c.grade = grades->textMatrix(grades->row(), 0);
        c.gradePart = grades->textMatrix(grades->row(), 2);
    });
    return c;
}

// Empties the result frame: the grid down to its header, the working diameter and engagement
// angle, the status. The entering angle stays: the next run reads it.
void clearResult() {
    Ui::mi_pageMilling& p = page();
    p.gridOutput->setRows(1);
    p.txtWorkingDia->clear();
    p.txtwe->clear();
    p.txtStatus->clear();
    gbUnsuitableGrade = false;
    gShown.forget();
}

// Figures of another tool, grade or material group than the one highlighted go, so that
// neither a report nor the host takes them for this one.
void dropStaleResult() {
    gShown.dropOther(highlightedChoice(), clearResult);
}

// The chain stopped without a tool at one of its steps: what the later steps showed for the
// earlier tool goes with it.
void clearAfterInsertStep() {
    page().lstSort->setRows(0);
    clearResult();
}

// No body was read: the boxes and labels still hold an earlier body's data.
void clearCutterData() {
    Ui::mi_pageMilling& p = page();
    for (QLineEdit* box : {p.txtK, p.txtZ, p.txtap, p.txtae}) box->clear();
    p.txtRem1->clear();
    p.txtKappa->clear();
    p.txtRoundins->setText(QStringLiteral("0"));
    gsngMiCLength = 0;
}

void clearAfterDiameterStep() {
    page().lstInsert->clear();
    clearCutterData();
    clearAfterInsertStep();
}

void clearAfterFamilyStep() {
    page().lstDiameter->clear();
    clearAfterDiameterStep();
}

// ----- Gathering the inputs of the calculation -----

void readGradeRow(MiCalcInput& in, QString& partId) {
    const Grid* grid = page().lstSort;
    try {
        const int row = grid->row();
        in.gradeName = grid->textMatrix(row, 0);
        in.gradeMark = grid->textMatrix(row, 1);
        partId = grid->textMatrix(row, 2);
    } catch (const std::exception& e) {
        in.gradeRowError = describe(e);
    }
}

void readPart(MiCalcInput& in, const QString& partId) {
    try {
        const db::Recordset rs = selectParts(partId);
        in.maxHm = int16Field(rs, u"MaxHM");
        in.selHm = int16Field(rs, u"SelHM");
        in.yjust = singleField(rs, u"yjust");
        if (!rs.eof())
            in.partIsHead = startsWithQH(rs.field(u"Rem1"));
        in.partDmc = singleField(rs, u"dmc");
    } catch (const std::exception& e) {
        in.maxHm = in.selHm = in.yjust = in.partDmc = failure(e);
    }
}

void readGradeFactor(MiCalcInput& in) {
    try {
        const db::Recordset rs =
            db::runStoredQuery(database(), u"qrySelectSort", {{u"Sort1", in.gradeName}});
        in.gradeFound = !rs.eof();
        const QString column = QStringLiteral("HM") + in.group;
        in.hmFactor = singleField(rs, column);
    } catch (const std::exception& e) {
        in.gradeFound = true;
        in.hmFactor = failure(e);
    }
}

void readMaterialGroup(MiCalcInput& in) {
    try {
        const db::Recordset rs =
            db::runStoredQuery(database(), u"qrySelectMatGroup", {{u"matgroupid", in.group}});
        in.v0 = singleField(rs, u"v0");
        in.kc11 = singleField(rs, u"kc11");
    } catch (const std::exception& e) {
        in.v0 = in.kc11 = failure(e);
    }
}

void readFamily(MiCalcInput& in) {
    try {
        const db::Recordset rs = db::runStoredQuery(database(), u"qryShortRem1",
                                                    {{u"ShortRemID", toInt32(selectedFamilyId())}});
        in.y0 = singleField(rs, u"y0");
        in.toolFact = singleField(rs, u"ToolFact");
        for (int i = 1;; ++i) {
            const QString column = QStringLiteral("hm%1").arg(i);
            if (!rs.hasField(column))
                break;
            in.hm.push_back(singleField(rs, column));
        }
    } catch (const std::exception& e) {
        in.y0 = in.toolFact = failure(e);
        in.hm.assign(1, failure(e));
    }
}

MiCalcInput gatherInputs() {
    Ui::mi_pageMilling& p = page();
    MiCalcInput in;
    in.hasCutters = p.lstCutter->count() > 0;
    if (!in.hasCutters)
        return in;
    in.family = listText(p.lstCutter).left(7);
    QString partId;
    readGradeRow(in, partId);
    in.operationId = glOperationID;
    in.hmFromDialog = gbHmFromDialog;
    if (in.hmFromDialog) {
        in.hmStart = boxNumber(gHmStartText);
        in.hmStep = boxNumber(gHmStepText);
    }
    in.relFeed = boxNumber(p.txtRelFeed->text());
    in.relSpeed = boxNumber(p.txtRelSpeed->text());
    in.ae = boxNumber(p.txtae->text());
    in.ap = boxNumber(p.txtap->text());
    in.diameterText = boxNumber(listText(p.lstDiameter));
    in.teeth = wholeBoxNumber(p.txtK->text());
    in.following = boxNumber(p.txtZ->text());
    in.kappa0 = boxNumber(p.txtKappa->text());
    try {
        in.position =
            CalcValue::of(toInt16(listItemData(p.lstPosition, p.lstPosition->currentIndex())));
    } catch (const std::exception& e) {
        in.position = failure(e);
    }
    in.r = gsngMiCLength;
    in.group = p.lstMatGroup->currentText();
    if (in.gradeRowError.isEmpty()) {
        readPart(in, partId);
        readGradeFactor(in);
    }
    readMaterialGroup(in);
    readFamily(in);
    return in;
}

// ----- Writing the result -----

QString rowText(const milling::MiRow& r) {
    const QChar tab(u'\t');
    return formatFixed(r.fz, 2) + tab + formatFixed(r.hm, 2) + tab + formatFixed(r.vc, 0) + tab +
           formatFixed(r.vf, 0) + tab + formatFixed(r.n, 0) + tab + formatFixed(r.p, 0);
}

QString errorText(const milling::MiCalcError& e) {
    const QChar lf(u'\n');
    return e.description + lf + lf + QStringLiteral("hm:") + formatGeneral(e.hm) + lf +
           QStringLiteral("D:") + formatGeneral(e.d) + lf + QStringLiteral("we:") +
           formatGeneral(e.we) + lf + QStringLiteral("v0:") + formatGeneral(e.v0) + lf +
           QStringLiteral("ae:") + formatGeneral(e.ae) + lf + QStringLiteral("ap:") +
           formatGeneral(e.ap) + lf + QStringLiteral("Sel:") + QString::number(e.sel) + lf +
           QStringLiteral("Max:") + QString::number(e.max);
}

void applyStatus(const MiCalcResult& r) {
    QString status;
    for (int id : r.statusTexts) {
        if (!status.isEmpty())
            status += gsCrLf;
        status += text(id);
    }
    page().txtStatus->setPlainText(status);
    gbUnsuitableGrade = r.unsuitableGrade;
}

void applyGrid(const MiCalcResult& r) {
    Grid* grid = page().gridOutput;
    if (r.gridCleared) {
        std::vector<QString> rows;
        for (const milling::MiRow& row : r.rows) rows.push_back(rowText(row));
        // The row the calculation proposes counts until the person chooses another.
        refillResultRows(*grid, rows, r.selectedRow);
    }
    if (r.gridHeight) {
        grid->resize(grid->width(), twipsToPixels(*r.gridHeight));
        grid->setCol(0);
        grid->setColSel(5);
    }
}

void applyResult(const MiCalcResult& r) {
    if (!r.ran)
        return;
    Ui::mi_pageMilling& p = page();
    applyStatus(r);
    const auto showMessages = [&r](bool afterCaptions) {
        for (const milling::MiMessage& m : r.messages) {
            if (m.afterCaptions == afterCaptions)
                HandleError(m.number, m.value ? shownText(*m.value) : QString());
        }
    };
    showMessages(false);
    if (r.roundInsert)
        gbRoundInsert = *r.roundInsert;
    if (r.workingDia)
        p.txtWorkingDia->setText(formatFixed(*r.workingDia, 1));
    if (r.kappaDeg)
        p.txtKappa->setText(formatFixed(*r.kappaDeg, 1));
    showMessages(true);
    if (r.txtap)
        p.txtap->setText(shownText(*r.txtap));
    if (r.txtae)
        p.txtae->setText(shownText(*r.txtae));
    if (r.weDeg)
        p.txtwe->setText(formatFixed(*r.weDeg, 1));
    if (r.stopText)
        plainMessage(text(r.stopText));
    applyGrid(r);
    if (r.error)
        plainMessage(errorText(*r.error));
}

// ----- Handlers of the buttons -----

void openDialog(MiDialog dialog) {
    gOpeners.open(dialog);
}

void connectPage(mi_pageMilling* view) {
    Ui::mi_pageMilling& p = *view->ui;
    setClickHandler(p.lstCutter, MiLstCutterClick);
    setClickHandler(p.lstDiameter, MiLstDiameterClick);
    setClickHandler(p.lstInsert, MiLstInsertClick);
    setClickHandler(p.lstPosition, MiLstPositionClick);
    QObject::connect(p.lstSort, &Grid::clicked, view, [] { runUserHandler(MiLstSortClick); });
    QObject::connect(p.lstSort, &Grid::mouseUp, view, [] { runUserHandler(MiLstSortMouseUp); });
    QObject::connect(p.gridOutput, &Grid::mouseUp, view,
                     [] { runUserHandler(MiGridOutputMouseUp); });
    // The spinners, like the keys of the parameter boxes, are the main window's: it recalculates
    // the page of every spinner.
    const std::pair<QPushButton*, MiDialog> buttons[] = {
        {p.Command9, MiDialog::OperationPicker},
        {p.Command1, MiDialog::MaterialGroup},
        {p.Command2, MiDialog::CircInterpol},
        {p.Command3, MiDialog::Surface},
        {p.Command4, MiDialog::Easy},
        {p.Command5, MiDialog::Teeth},
        {p.Command6, MiDialog::Depth},
        {p.Command7, MiDialog::Width},
        {p.Command8, MiDialog::Width},
        {p.Command10, MiDialog::ChipSeries},
    };
    for (const auto& [button, dialog] : buttons)
        connectButton(button, [dialog = dialog] { MiOpenDialog(dialog); });
}

}  // namespace

void MiAttachPage(mi_pageMilling* view) {
    const bool again = view && gPage == view;
    gPage = view;
    if (!again)
        gShown.forget();
    PageHooks& hooks = pageHooks();
    if (!view) {
        hooks.miCalculate = nullptr;
        hooks.miUpdateLstSort = nullptr;
        hooks.miUpdateOperation = nullptr;
        hooks.miUpdateLstCutter = nullptr;
        return;
    }
    if (!again)
        connectPage(view);
    hooks.miCalculate = MiCalculate;
    hooks.miUpdateLstSort = MiUpdateLstSort;
    hooks.miUpdateOperation = MiUpdateOperation;
    hooks.miUpdateLstCutter = MiUpdateLstCutter;
}

mi_pageMilling* MiPage() {
    return gPage;
}

void MiUpdateOperation(long /*operationId: the current operation glOperationID is shown*/) {
    Ui::mi_pageMilling& p = page();
    showOperation(p.dataOper, p.Command9, p.oleOper);
}

void MiUpdateLstCutter(long groupId) {
    withErrorText(133, [groupId] { fillFamilyList(page().lstCutter, groupId); });
    if (listIndex(page().lstCutter) < 0)
        clearAfterFamilyStep();
}

void MiLstCutterClick() {
    Ui::mi_pageMilling& p = page();
    if (listIndex(p.lstCutter) < 0)
        return;
    const db::Recordset rs = db::runStoredQuery(database(), u"qrySelectGuide",
                                                {{u"ShortRemID", toInt32(selectedFamilyId())}});
    // A family without a guide row has no easy choice.
    const bool guided =
        !rs.eof() && (!isEmptyField(rs.field(u"Guide1")) || !isEmptyField(rs.field(u"Guide2")));
    p.Command4->setEnabled(guided);
    MiUpdateLstDiameter();
}

void MiUpdateLstDiameter() {
    withErrorText(134, [] {
        Ui::mi_pageMilling& p = page();
        if (listText(p.lstCutter).isEmpty())
            return;
        db::Recordset rs = db::runStoredQuery(database(), u"qryDiameter",
                                              {{u"ShortRemID", toInt32(selectedFamilyId())}});
        p.lstDiameter->clear();
        QString previous;
        int hostEntry = 0;
        {
            const RedrawOff held(p.lstDiameter);
            for (; !rs.eof(); rs.moveNext()) {
                const QVariant rem1 = rs.field(u"Rem1");
                const QVariant dmc = rs.field(u"dmc");
                if (startsWithQH(rem1)) {
                    const QString head = rem1.toString();
                    if (head != previous)
                        addListEntry(p.lstDiameter, head);
                    previous = head;
                    applyHeadLayout(true);
                } else {
                    addListEntry(p.lstDiameter, toText(dmc));
                    applyHeadLayout(false);
                }
                const int last = p.lstDiameter->count() - 1;
                setListItemData(p.lstDiameter, last, toInt32(rs.field(u"Mid")));
                if (gbHostCommand && !dmc.isNull() && toText(dmc) == gsHostDim)
                    hostEntry = last;
            }
        }
        selectListEntry(p.lstDiameter, gbHostCommand ? hostEntry : 0);
    });
    if (listIndex(page().lstDiameter) < 0)
        clearAfterDiameterStep();
}

void MiLstDiameterClick() {
    Ui::mi_pageMilling& p = page();
    p.txtRelSpeed->setText(QStringLiteral("0"));
    p.txtRelFeed->setText(QStringLiteral("0"));
    // Every diameter or head brings its own inserts and cutter data.
    MiUpdateLstInsert();
}

void MiUpdateLstInsert() {
    bool bodyRead = false;
    withErrorText(135, [&bodyRead] {
        Ui::mi_pageMilling& p = page();
        p.lstInsert->clear();
        const db::Recordset body = selectedBody();
        db::Recordset rs;
        if (!startsWithQH(body.field(u"Rem1"))) {
            const QVariant match = body.field(u"MatchC1");
            if (isEmptyField(match)) {
                plainMessage(text(107));
                return;
            }
            rs = db::runStoredQuery(database(), u"qryInsert", {{u"MatchM1", toText(match)}});
        } else {
            rs = db::runStoredQuery(database(), u"qryInsertQH",
                                    {{u"ShortRemID", toInt32(body.field(u"ShortRemID"))}});
        }
        const int hostEntry = fillInsertList(p.lstInsert, rs).value_or(0);
        // Cutter data that cannot be read leave no body to calculate with.
        bodyRead = MiUpdateCutterData();
        if (bodyRead)
            selectListEntry(p.lstInsert, gbHostCutData ? hostEntry : 0);
    });
    if (!bodyRead)
        clearCutterData();
    if (!bodyRead || listIndex(page().lstInsert) < 0)
        clearAfterInsertStep();
}

bool MiUpdateCutterData() {
    try {
        Ui::mi_pageMilling& p = page();
        const db::Recordset body = selectedBody();
        gsngMiCLength = static_cast<float>(roundToDecimals(toSingle(body.field(u"CLength")), 1));
        p.txtK->setText(toText(body.field(u"Teeth")));
        p.txtZ->setText(toText(body.field(u"Following")));
        const bool hostValues = gsHostMode == QLatin1String("CutData") && gbHostCommand;
        if (!hostValues) {
            const float ap = glOperationID == milling::kMiBallOperationId
                                 ? gsngMiCLength
                                 : toSingle(body.field(u"ax"));
            p.txtap->setText(formatFixed(ap, 1));
            const QVariant engWidth = body.field(u"EngWidth");
            const float share = engWidth.isNull() ? 0.75f : toSingle(engWidth);
            p.txtae->setText(formatFixed(share * toSingle(body.field(u"dmc")), 1));
        } else {
            p.txtap->setText(formatFixed(gsngHostAp, 1));
            p.txtae->setText(formatFixed(gsngHostAe, 1));
        }
        p.txtRem1->setText(toText(body.field(u"Rem1")));
        const QVariant roundins = body.field(u"roundins");
        const bool noInsertDia = roundins.isNull() || toDouble(roundins) == 0;
        p.txtRoundins->setText(toText(noInsertDia ? body.field(u"dmc") : roundins));
        const QVariant arc = body.field(u"CMainArc");
        p.txtKappa->setText(formatFixed(arc.isNull() ? 0.0f : toSingle(arc), 1));
        return true;
    } catch (const std::exception&) {
        plainMessage(text(109));
        return false;
    }
}

void MiLstInsertClick() {
    MiUpdateLstSort(QString());
}

void MiUpdateLstSort(const QString& sCaller) {
    bool reachesCalculation = false;
    try {
        Ui::mi_pageMilling& p = page();
        Grid* grid = p.lstSort;
        const bool keepRow = sCaller == QLatin1String("MatGroup");
        int rowToSelect = keepRow ? grid->row() : 0;
        const db::Recordset body = selectedBody();
        const QString insert = listText(p.lstInsert);
        db::Recordset rs;
        if (!insert.toUpper().startsWith(QLatin1String("QH"))) {
            rs = db::runStoredQuery(
                database(), u"qrySort",
                {{u"MatchM1", toText(body.field(u"MatchC1"))}, {u"Rem1", insert}});
        } else {
            const QString head = listText(p.lstDiameter);
            rs = db::runStoredQuery(database(), u"qrySortQH", {{u"Rem1", head}});
            p.txtRem1->setText(head);
        }
        const QString factorColumn = QStringLiteral("HM") + p.lstMatGroup->currentText();
        {
            RedrawOff off(grid);
            grid->setRows(0);
            for (int n = 0; !rs.eof(); rs.moveNext(), ++n) {
                const QString sort = toText(rs.field(u"Sort"));
                grid->addItem(sort + QStringLiteral("\t\t") + toText(rs.field(u"Mid")));
                grid->setRow(n);
                if (gbHostCutData && toInt32(rs.field(u"ID")) == glHostInsertID)
                    rowToSelect = n;
                const db::Recordset factor =
                    db::runStoredQuery(database(), u"qrySelectSort", {{u"Sort1", sort}});
                const QVariant hmf = factor.field(factorColumn);
                if (!hmf.isNull() && toDouble(hmf) == 0) {
                    grid->setTextMatrix(n, 1, QStringLiteral("x"));
                    grid->setCellForeColor(n, 1, Grid::fromColorValue(kMarkColor));
                    grid->setCellFontBold(n, 1, true);
                    grid->setCellFontName(n, 1, QStringLiteral("System"));
                }
            }
            for (int n = 0; n < grid->rows(); ++n) grid->setRowHeight(n, kGradeRowHeight);
            const int row = keepRow || gbHostCutData ? rowToSelect : 0;
            grid->setRow(row);
            grid->setRowSel(row);
            grid->setCol(0);
            grid->setColSel(1);
        }
        reachesCalculation = true;
        MiCalculate();
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::NoCurrentRecord)
            plainMessage(text(108));
        else
            plainMessage(text(136) + gsCrLf + e.text());
    } catch (const std::exception& e) {
        plainMessage(text(136) + gsCrLf + describe(e));
    }
    // The result shown belongs to the grades listed before.
    if (!reachesCalculation && gPage)
        clearResult();
}

void MiCalculate() {
    runPageCalculation(PageCalculation<MiChoice, MiCalcResult>{
        .attached = bool(gPage),
        .shown = gShown,
        .highlighted = highlightedChoice,
        .clear = clearResult,
        // Without a grade nothing is chosen: the page stays as it is, as without cutters.
        .chosen = [] { return gradeChosen(*page().lstSort); },
        .calculate = [] { return milling::miCalculate(gatherInputs()); },
        .apply = applyResult,
        // Whatever else fails ends the run with the same box, no value read yet.
        .failureText = [](const QString& d) { return errorText(milling::MiCalcError{d}); },
    });
}

void MiLstSortClick() {
    try {
        // A click on an empty cell calculates nothing; when it moved the highlight to another
        // grade, the rows of the grade highlighted before go.
        if (!page().lstSort->text().isEmpty())
            MiCalculate();
        else
            dropStaleResult();
    } catch (const std::exception&) {
        // A click beside the cells changes nothing.
    }
}

void MiLstSortMouseUp() {
    try {
        Grid* grid = page().lstSort;
        grid->setRowSel(grid->row());
    } catch (const std::exception&) {
    }
}

void MiGridOutputMouseUp() {
    Grid* grid = page().gridOutput;
    grid->setRowSel(grid->row());
}

void MiLstPositionClick() {
    if (!gbNoMatGroupClick)
        MiCalculate();
}

void MiSetDialogOpener(MiDialog dialog, std::function<void()> open) {
    gOpeners.set(dialog, std::move(open));
}

void MiOpenDialog(MiDialog dialog) {
    Ui::mi_pageMilling& p = page();
    switch (dialog) {
        case MiDialog::Surface:
        case MiDialog::Easy:
            if (listIndex(p.lstCutter) == -1) {
                plainMessage(text(dialog == MiDialog::Surface ? 2100 : 100));
                return;
            }
            break;
        case MiDialog::ChipSeries:
            if (gbUnsuitableGrade) {
                p.txtStatus->setPlainText(text(110));
                plainMessage(text(110));
                return;
            }
            break;
        default:
            break;
    }
    openDialog(dialog);
}

void MiSetHmSeriesTexts(const QString& startText, const QString& stepText) {
    gHmStartText = startText;
    gHmStepText = stepText;
}

std::optional<int> MiSeriesRowCount() {
    try {
        Ui::mi_pageMilling& p = page();
        if (milling::miGroupSeven(p.lstMatGroup->currentText()))
            return 1;
        const Grid* grid = p.lstSort;
        return toInt16(selectParts(grid->textMatrix(grid->row(), 2)).field(u"MaxHM"));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace marlevo
