#include "drilling.h"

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
#include "dr_calc.h"
#include "dr_frmChipHelp.h"
#include "dr_frmSortHelp.h"
#include "dr_pageDrilling.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "numbers.h"
#include "pagehooks.h"
#include "pagesupport.h"
#include "resultrows.h"
#include "storedqueries.h"
#include "translation.h"

namespace marlevo {

using drilling::DrCalcInput;
using drilling::DrCalcResult;

namespace {

QPointer<dr_pageDrilling> gPage;
DialogOpeners<DrDialog> gOpeners;
bool gInsertMode = false;

// The grade the peripheral grade list never offers.
const QLatin1String kHiddenGrade("T71K");
// Breaker and grade of the solid drills' technology rows.
const QLatin1String kSolidKey("-");

Ui::dr_pageDrilling& page() {
    if (!gPage)
        throw std::logic_error(OwnText::tr("The drilling page is not loaded").toStdString());
    return *gPage->ui;
}

QVariant selectedDrillId() {
    const QListWidget* list = page().dr_lstDrill;
    return listItemData(list, listIndex(list));
}

db::Recordset selectedDrill(const char16_t* query) {
    return db::runStoredQuery(database(), query, {{u"ID", toInt32(selectedDrillId())}});
}

void setInsertMode(bool insert) {
    gInsertMode = insert;
    Ui::dr_pageDrilling& p = page();
    for (QWidget* w :
         std::initializer_list<QWidget*>{p.dr_lstPeripheral, p.dr_lstPSort, p.dr_lstCentre,
                                         p.dr_lstCSort, p.Label24, p.Label21, p.Label37, p.Label23})
        w->setVisible(insert);
}

// The drill, insert, grade and material group a calculation ran for, as the page highlights
// them (an entry not chosen stays empty).
struct DrChoice {
    long operation = 0;
    QVariant drill;
    bool insertMode = false;
    QString insert, grade, group;
    bool operator==(const DrChoice&) const = default;
};

ShownChoice<DrChoice> gShown;

DrChoice highlightedChoice() {
    Ui::dr_pageDrilling& p = page();
    DrChoice c{glOperationID, {}, gInsertMode, {}, {}, p.lstMatGroup->currentText()};
    ignoringFailures([&c] { c.drill = selectedDrillId(); });
    // The hidden lists of solid drills choose nothing.
    if (gInsertMode) {
        c.insert = listText(p.dr_lstPeripheral);
        c.grade = listText(p.dr_lstPSort);
    }
    return c;
}

// Empties the result frame: the row, the drill's labels, the status.
void clearResult() {
    Ui::dr_pageDrilling& p = page();
    p.dr_gridOutput->setRows(1);
    p.dr_lblDia->clear();
    p.dr_lblMaxae->clear();
    p.dr_txtStatus->clear();
    gShown.forget();
}

// A run calculates for the selected drill and, on an insert drill, its peripheral grade; a page
// that a step of the chain emptied has nothing chosen.
bool drillChosen() {
    Ui::dr_pageDrilling& p = page();
    return listIndex(p.dr_lstDrill) >= 0 && (!gInsertMode || listIndex(p.dr_lstPSort) >= 0);
}

// Fills a grade list from qrySort and selects its first grade. A list that stays empty or a lookup
// that fails reports text 136 with the error text; nothing is calculated then. The peripheral
// list leaves out T71K and grades without a name; the centre list shows every grade.
void fillGradeList(QListWidget* grades, const QString& insert, const char16_t* matchField,
                   bool peripheral) {
    try {
        grades->clear();
        const db::Recordset drill = selectedDrill(u"qrySelectPartsID1");
        db::Recordset rs =
            db::runStoredQuery(database(), u"qrySort",
                               {{u"Rem1", insert}, {u"MatchM1", toText(drill.field(matchField))}});
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant sort = rs.field(u"Sort");
            if (peripheral && (isEmptyField(sort) || sort.toString() == kHiddenGrade))
                continue;
            addListEntry(grades, sort.toString());
        }
        selectListEntry(grades, 0);
    } catch (const std::exception& e) {
        plainMessage(text(136) + gsCrLf + describe(e));
    }
}

// ----- Gathering the inputs of the calculation -----

void readDrill(DrCalcInput& in) {
    try {
        const db::Recordset rs = selectedDrill(u"qrySelectPartsDrilling");
        in.dmc = singleField(rs, u"dmc");
        in.cLengthEmpty = !rs.eof() && rs.field(u"CLength").isNull();
        in.cLength = singleField(rs, u"CLength");
        if (rs.eof())
            return;
        const QVariant sort = rs.field(u"Sort");
        if (!sort.isNull())
            in.sort = sort.toString();
        const QVariant rem1 = rs.field(u"Rem1");
        in.rem1 = rem1.isNull() ? QString() : rem1.toString();
        const QVariant group = rs.field(u"GroupID");
        in.groupId = group.isNull() ? 0 : toInt32(group);
        in.rake = rs.field(u"y").isNull() ? CalcValue::of(0) : singleField(rs, u"y");
        in.masknr = int16Field(rs, u"Masknr");
    } catch (const std::exception& e) {
        in.dmc = in.cLength = in.rake = in.masknr = failure(e);
    }
}

void readGradeRow(DrCalcInput& in, const QString& grade, const QString& group) {
    try {
        const db::Recordset rs =
            db::runStoredQuery(database(), u"qrySelectSortDrilling", {{u"Sort1", grade}});
        in.gradeFactor = singleField(rs, QString(QStringLiteral("HM") + group));
    } catch (const std::exception& e) {
        in.gradeFactor = failure(e);
    }
}

void readMaterialGroup(DrCalcInput& in, const QString& group, const QString& column) {
    try {
        const db::Recordset rs =
            db::runStoredQuery(database(), u"qrySelectMatGroup", {{u"matgroupid", group}});
        in.matfakt = singleField(rs, u"matfakt");
        in.kc11 = singleField(rs, u"kc11");
        in.z = singleField(rs, u"z");
        in.materialFactor = singleField(rs, column);
    } catch (const std::exception& e) {
        in.matfakt = in.kc11 = in.z = in.materialFactor = failure(e);
    }
}

// A feed or speed lookup without a row: the group has no such drilling technology for the drill.
CalcValue technologyField(const db::Recordset& rs, QStringView field, const char* missing,
                          const QString& group) {
    if (rs.eof())
        return CalcValue::fail(OwnText::tr(missing).arg(group));
    return singleField(rs, field);
}

void readTechnology(DrCalcInput& in, const QString& type, const QString& group) {
    const QString breaker = in.insertMode ? in.breaker : QString(kSolidKey);
    const QString sort = in.insertMode ? in.insertGrade : QString(kSolidKey);
    // A file that an older copy made has no base groups: every group drills on its own rows.
    bool baseGroups = false;
    try {
        baseGroups = db::hasColumn(database(), QLatin1String(data::kBaseGroupTable),
                                   QLatin1String(data::kBaseGroupColumn));
    } catch (const std::exception& e) {
        in.feed = in.vc = failure(e);
        return;
    }
    try {
        const db::Recordset rs = db::runStoredQuery(
            database(), baseGroups ? u"qryDrillTech_feed" : u"qryDrillTech_feed_noBaseGroup",
            {{u"TYP", type},
             {u"DIAM", float(*in.dmc.value)},
             {u"BREAKER", breaker},
             {u"MatGrp", group}});
        in.feed = technologyField(rs, u"Feed",
                                  QT_TRANSLATE_NOOP("OwnText", "No drilling feed for material group %1 and this drill."), group);
    } catch (const std::exception& e) {
        in.feed = failure(e);
    }
    try {
        const db::Recordset rs = db::runStoredQuery(
            database(), baseGroups ? u"qryDrillTech_vc" : u"qryDrillTech_vc_noBaseGroup",
            {{u"TYP", type}, {u"Sort", sort}, {u"MatGrp", group}});
        in.vc = technologyField(rs, u"Vc",
                                QT_TRANSLATE_NOOP("OwnText", "No drilling speed for material group %1 and this drill."), group);
    } catch (const std::exception& e) {
        in.vc = failure(e);
    }
}

DrCalcInput gatherInputs() {
    Ui::dr_pageDrilling& p = page();
    DrCalcInput in;
    in.hasDrills = p.dr_lstDrill->count() > 0;
    if (!in.hasDrills)
        return in;
    in.insertMode = gInsertMode;
    // Solid drills have no insert: what the hidden lists still show belongs to an earlier
    // operation and must not choose their rows.
    if (in.insertMode) {
        in.breaker = listText(p.dr_lstPeripheral).right(2);
        in.insertGrade = listText(p.dr_lstPSort);
    }
    in.relFeed = boxNumber(p.dr_txtRelFeed->text());
    in.relSpeed = boxNumber(p.dr_txtRelSpeed->text());
    readDrill(in);
    // The later rows are keyed by the drill's values; a run without them fails before it needs
    // the rows.
    if (!in.dmc.ok() || !in.masknr.ok())
        return in;
    const QString group = p.lstMatGroup->currentText();
    const QString grade = drilling::drDrillGrade(in.sort);
    const QString series = drilling::drSeriesCode(in.rem1, in.groupId);
    readGradeRow(in, drilling::drFactorGrade(int(*in.masknr.value), in.insertGrade, grade), group);
    readMaterialGroup(in, group, drilling::drMaterialColumn(series, in.breaker, grade));
    readTechnology(in, drilling::drDrillType(drilling::drTechSeries(series, grade)), group);
    return in;
}

// ----- Writing the result -----

QString rowText(const drilling::DrRow& r) {
    const QChar tab(u'\t');
    return formatFixed(r.vc, 0) + tab + formatFixed(r.n, 0) + tab + formatFixed(r.f, 2) + tab +
           formatFixed(r.ff, 0) + tab + formatFixed(r.vf, 0) + tab + formatFixed(r.mc, 0) + tab +
           formatFixed(r.p, 1);
}

void applyResult(const DrCalcResult& r) {
    if (!r.ran)
        return;
    Ui::dr_pageDrilling& p = page();
    p.dr_txtStatus->setPlainText(r.statusText ? text(r.statusText) : QString());
    if (r.dia) {
        p.dr_lblDia->setText(formatFixed(*r.dia, 1));
        const std::optional<float> depth = r.maxDepth.value_or(std::nullopt);
        p.dr_lblMaxae->setText(depth ? formatFixed(*depth, 1) : QString());
    }
    if (r.row)
        refillResultRows(*p.dr_gridOutput, {rowText(*r.row)});
    if (r.error)
        plainMessage(*r.error);
}

// ----- Handlers of the buttons -----

void connectPage(dr_pageDrilling* view) {
    Ui::dr_pageDrilling& p = *view->ui;
    setClickHandler(p.dr_lstDrill, DrLstDrillClick);
    setClickHandler(p.dr_lstPeripheral, DrLstPeripheralClick);
    setClickHandler(p.dr_lstPSort, DrLstPSortClick);
    setClickHandler(p.dr_lstCentre, DrLstCentreClick);
    // The operation button, the percent boxes' keys and the spinners are the main window's.
    const std::pair<QPushButton*, DrDialog> buttons[] = {
        {p.Command21, DrDialog::SortHelp},
        {p.Command23, DrDialog::ChipHelp},
        {p.Command22, DrDialog::MaterialGroup},
    };
    for (const auto& [button, dialog] : buttons)
        connectButton(button, [dialog = dialog] { DrOpenDialog(dialog); });
}

}  // namespace

void DrAttachPage(dr_pageDrilling* view) {
    const bool again = view && gPage == view;
    gPage = view;
    if (!again)
        gShown.forget();
    PageHooks& hooks = pageHooks();
    if (!view) {
        hooks.drCalculate = nullptr;
        hooks.drUpdateOperation = nullptr;
        hooks.drUpdateLstDrill = nullptr;
        return;
    }
    if (!again)
        connectPage(view);
    gOpeners.setDefault(DrDialog::SortHelp, [] { ShowDrFrmSortHelp(gPage->window()); });
    gOpeners.setDefault(DrDialog::ChipHelp, [] { ShowDrFrmChipHelp(gPage->window()); });
    hooks.drCalculate = DrCalculate;
    hooks.drUpdateOperation = DrUpdateOperation;
    hooks.drUpdateLstDrill = DrUpdateLstDrill;
}

dr_pageDrilling* DrPage() {
    return gPage;
}

bool DrInsertDrillMode() {
    return gInsertMode;
}

void DrUpdateOperation(long /*operationId: the current operation glOperationID is shown*/) {
    Ui::dr_pageDrilling& p = page();
    showOperation(p.dr_dataOper, p.Command20, p.dr_oleOper);
}

void DrUpdateLstDrill(long groupId) {
    withErrorText(2007, [groupId] {
        Ui::dr_pageDrilling& p = page();
        db::Recordset rs =
            db::runStoredQuery(database(), u"qryDrill", {{u"GroupID", qint32(groupId)}});
        // Without drills the old operation's drills must not stay selectable under the new one.
        if (rs.eof())
            p.dr_lstDrill->clear();
        setInsertMode(!isEmptyField(rs.field(u"MatchC1")));
        p.dr_lstDrill->clear();
        int hostEntry = -1;
        {
            const RedrawOff held(p.dr_lstDrill);
            for (; !rs.eof(); rs.moveNext()) {
                const int entry = addListEntry(p.dr_lstDrill, toText(rs.field(u"Rem1")),
                                               toInt32(rs.field(u"ID")));
                const QVariant mid = rs.field(u"Mid");
                if (gbHostCommand && !mid.isNull() && toInt32(mid) == glHostPartMid)
                    hostEntry = entry;
            }
        }
        selectListEntry(p.dr_lstDrill, gbHostCommand && hostEntry >= 0 ? hostEntry : 0);
    });
    Ui::dr_pageDrilling& p = page();
    if (listIndex(p.dr_lstDrill) < 0) {
        // No drill: the inserts, grades and figures of the earlier one go.
        for (QListWidget* list : {p.dr_lstPeripheral, p.dr_lstPSort, p.dr_lstCentre, p.dr_lstCSort})
            list->clear();
        clearResult();
    }
}

void DrLstDrillClick() {
    Ui::dr_pageDrilling& p = page();
    // A new drill always starts without corrections.
    p.dr_txtRelSpeed->setText(QStringLiteral("0"));
    p.dr_txtRelFeed->setText(QStringLiteral("0"));
    if (gInsertMode)
        DrUpdateLstInsert();
    else
        DrCalculate();
}

void DrUpdateLstInsert() {
    withErrorText(135, [] {
        Ui::dr_pageDrilling& p = page();
        p.dr_lstPeripheral->clear();
        p.dr_lstPSort->clear();
        p.dr_lstCentre->clear();
        p.dr_lstCSort->clear();
        const db::Recordset drill = selectedDrill(u"qrySelectPartsDrilling");
        const QVariant match = drill.field(u"MatchC1");
        if (isEmptyField(match)) {
            plainMessage(text(107));
            return;
        }
        const QVariant centreField = drill.field(u"MatchC2");
        const qint32 centre = isEmptyField(centreField) ? 0 : toInt32(centreField);
        db::Recordset rs =
            db::runStoredQuery(database(), u"qryInsert", {{u"MatchM1", toText(match)}});
        const int hostEntry = fillInsertList(p.dr_lstPeripheral, rs).value_or(0);
        if (centre != 0) {
            rs = db::runStoredQuery(database(), u"qryInsert",
                                    {{u"MatchM1", QString::number(centre)}});
            {
                const RedrawOff held(p.dr_lstCentre);
                for (; !rs.eof(); rs.moveNext())
                    addListEntry(p.dr_lstCentre, toText(rs.field(u"Rem1")));
            }
        }
        selectListEntry(p.dr_lstPeripheral, hostEntry);
        if (p.dr_lstCentre->count() > 0)
            selectListEntry(p.dr_lstCentre, 0);
    });
    // No insert: the figures shown belong to the drill chosen before.
    if (listIndex(page().dr_lstPeripheral) < 0)
        clearResult();
}

void DrLstPeripheralClick() {
    DrUpdateLstPSort();
}

void DrLstPSortClick() {
    DrCalculate();
}

void DrLstCentreClick() {
    DrUpdateLstCSort();
}

void DrUpdateLstPSort() {
    Ui::dr_pageDrilling& p = page();
    fillGradeList(p.dr_lstPSort, listText(p.dr_lstPeripheral), u"MatchC1", true);
    // No grade: nothing was calculated for this insert.
    if (listIndex(p.dr_lstPSort) < 0)
        clearResult();
}

void DrUpdateLstCSort() {
    Ui::dr_pageDrilling& p = page();
    fillGradeList(p.dr_lstCSort, listText(p.dr_lstCentre), u"MatchC2", false);
}

void DrCalculate() {
    runPageCalculation(PageCalculation<DrChoice, DrCalcResult>{
        .attached = bool(gPage),
        .shown = gShown,
        .highlighted = highlightedChoice,
        .clear = clearResult,
        // Without a drill or grade nothing is chosen: the page stays as it is, as without drills.
        .chosen = drillChosen,
        .calculate = [] { return drilling::drCalculate(gatherInputs()); },
        .apply = applyResult,
        .failureText = [](const QString& d) { return d; },
    });
}

void DrSetDialogOpener(DrDialog dialog, std::function<void()> open) {
    gOpeners.set(dialog, std::move(open));
}

void DrOpenDialog(DrDialog dialog) {
    gOpeners.open(dialog);
}

}  // namespace marlevo
