// The drilling page's chain on a copy of the demo catalogue: operation, drill, peripheral and
// centre inserts and grades, the calculation's row, the page's mode both ways, host preselection
// and the failures of each list. The figures of the rows were worked out by hand from the demo
// rows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "database.h"
#include "datacontrol.h"
#include "dr_pageDrilling.h"
#include "drilling.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "owngroup.h"
#include "pagehooks.h"
#include "qtprinters.h"
#include "testenv.h"
#include "texts.h"

namespace marlevo {
namespace {

// Operations of the demo catalogue.
constexpr long kInsertDrills = 511;   // first drill with inserts
constexpr long kNoDrills = 512;       // lists no drill
constexpr long kSolidDrills = 521;    // first drill without inserts, a later one with
constexpr long kSeries555 = 2064470;  // one series-55 drill

QString txt(int id) {
    return GetText(id).toString();
}

QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QStringList gridRow(const Grid* grid, int row) {
    QStringList out;
    for (int c = 0; c < grid->cols(); ++c) out << grid->textMatrix(row, c);
    return out;
}

class DrChainTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dbPath_ = openDemoCatalogue();

        view_ = std::make_unique<dr_pageDrilling>();
        Ui::dr_pageDrilling& p = page();
        for (int g = 1; g <= 20; ++g) addListEntry(p.lstMatGroup, QString::number(g));
        p.lstMatGroup->setCurrentIndex(0);
        p.dr_gridOutput->setCols(7);
        p.dr_dataOper->setDatabaseName(dbPath_);
        p.dr_dataOper->refresh();
        p.dr_oleOper->bind(p.dr_dataOper, QStringLiteral("Pic"));
        DrAttachPage(view_.get());
    }

    void TearDown() override {
        DrAttachPage(nullptr);
        view_.reset();
        AppTest::TearDown();
    }

    Ui::dr_pageDrilling& page() { return *view_->ui; }

    // The operation as the picker or a host command hands it over.
    void runOperation(long id) {
        glOperationID = id;
        DrUpdateOperation(id);
        DrUpdateLstDrill(id);
    }

    QStringList shown() { return takeMessages(); }

    QStringList row() { return gridRow(page().dr_gridOutput, 1); }

    void setGroup(int group) {
        page().lstMatGroup->setCurrentIndex(page().lstMatGroup->findText(QString::number(group)));
    }

    void selectDrill(const QString& rem1) {
        const auto found = page().dr_lstDrill->findItems(rem1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << rem1.toStdString();
        selectListEntry(page().dr_lstDrill, page().dr_lstDrill->row(found.front()));
    }

    bool insertListsShown() {
        Ui::dr_pageDrilling& p = page();
        const QWidget* all[] = {p.dr_lstPeripheral, p.dr_lstPSort, p.dr_lstCentre, p.dr_lstCSort,
                                p.Label24,          p.Label21,     p.Label37,      p.Label23};
        int shownCount = 0;
        for (const QWidget* w : all) shownCount += w->isVisibleTo(view_.get()) ? 1 : 0;
        EXPECT_TRUE(shownCount == 0 || shownCount == 8) << shownCount;
        return shownCount == 8;
    }

    QString dbPath_;
    std::unique_ptr<dr_pageDrilling> view_;
};

TEST_F(DrChainTest, InsertDrillOperationRunsTheWholeChain) {
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.Command20->text(), QStringLiteral("Drilling\nshort hole"));
    EXPECT_TRUE(p.dr_oleOper->hasPicture());
    EXPECT_TRUE(DrInsertDrillMode());
    EXPECT_TRUE(insertListsShown());
    EXPECT_EQ(entries(p.dr_lstDrill),
              QStringList({"DX60-127", "DX60-180", "DX60-201", "DX70-250", "DX70-200"}));
    EXPECT_EQ(listItemData(p.dr_lstDrill, 0).toInt(), 2001);
    EXPECT_EQ(listIndex(p.dr_lstDrill), 0);
    EXPECT_EQ(entries(p.dr_lstPeripheral),
              QStringList({"DP06-Q1", "DP06-Q2", "DP06-Q4", "DP06-Q3"}));
    // T71K and the grade-less row never reach the peripheral grades.
    EXPECT_EQ(entries(p.dr_lstPSort), QStringList({"GV61"}));
    EXPECT_EQ(entries(p.dr_lstCentre), QStringList({"DC06-C1", "DC08-C1"}));
    EXPECT_EQ(listIndex(p.dr_lstCentre), 0);
    // The centre list shows T71K.
    EXPECT_EQ(entries(p.dr_lstCSort), QStringList({"GV61", "T71K"}));
    EXPECT_EQ(listIndex(p.dr_lstCSort), 0);

    // D 12.7 on the bound of two feed rows takes the upper row: 0.10 mm (not 0.08); 180 m/min.
    EXPECT_EQ(p.dr_lblDia->text(), QStringLiteral("12.7"));
    EXPECT_EQ(p.dr_lblMaxae->text(), QStringLiteral("38.1"));
    EXPECT_EQ(p.dr_txtStatus->toPlainText(), QString());
    EXPECT_EQ(p.dr_gridOutput->rows(), 2);
    EXPECT_EQ(row(), QStringList({"180", "4511", "0.10", "823", "451", "4", "2.0"}));
}

TEST_F(DrChainTest, SolidDrillOperationHidesTheListsAndCalculatesAtOnce) {
    runOperation(kInsertDrills);
    runOperation(kSolidDrills);
    Ui::dr_pageDrilling& p = page();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_FALSE(DrInsertDrillMode());
    EXPECT_FALSE(insertListsShown());
    // The hidden lists keep the insert operation's entries.
    EXPECT_EQ(entries(p.dr_lstPeripheral).size(), 4);
    EXPECT_EQ(listIndex(p.dr_lstDrill), 0);
    // Series 52, grade GV31: "mfi52" (not "mfi52Q1" from the hidden list) and factor row GV31.
    EXPECT_EQ(p.dr_lblDia->text(), QStringLiteral("10.0"));
    EXPECT_EQ(row(), QStringList({"80", "2546", "0.12", "841", "306", "3", "0.9"}));

    // And back: the lists show again.
    runOperation(kInsertDrills);
    EXPECT_TRUE(DrInsertDrillMode());
    EXPECT_TRUE(insertListsShown());
}

TEST_F(DrChainTest, EveryDrillOfASolidOperationIsASolidDrill) {
    runOperation(kSolidDrills);
    struct {
        const char* drill;
        QStringList row;
    } const cases[] = {
        // Series 55 outside 2064470 is series 52; no grade counts as "ux", no rake as 0.
        {"DS55-120", {"80", "2122", "0.12", "1097", "255", "5", "1.2"}},
        // Names inserts, but the operation's first drill does not: solid, D 12.7 on the bound.
        {"DS52-127", {"80", "2005", "0.18", "1471", "361", "7", "1.6"}},
        {"DS52-201", {"80", "1267", "0.25", "3018", "317", "24", "3.2"}},
        // GV51: 70 degrees, series 35 as 30 with rake 25, "gv51" series 25 as 20 with rake 30.
        {"DS35-080", {"70", "2785", "0.10", "452", "279", "2", "0.4"}},
        {"DS25-060", {"65", "3448", "0.09", "291", "310", "1", "0.3"}},
        {"DS40-050", {"60", "3820", "0.08", "221", "306", "0", "0.2"}},
    };
    for (const auto& c : cases) {
        selectDrill(QString::fromLatin1(c.drill));
        EXPECT_EQ(shown(), QStringList()) << c.drill;
        EXPECT_EQ(row(), c.row) << c.drill;
    }
    EXPECT_EQ(entries(page().dr_lstPSort), QStringList()) << "nothing was listed";
}

TEST_F(DrChainTest, Series55KeepsItsOwnRowsOnlyInOperation2064470) {
    runOperation(kSeries555);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(row(), QStringList({"75", "1492", "0.16", "1744", "239", "11", "1.7"}));
}

// The figures a drill leaves on the page: the result row, the labels and the status.
QStringList drillFigures(const Ui::dr_pageDrilling& p) {
    QStringList out = gridRow(p.dr_gridOutput, p.dr_gridOutput->rows() - 1);
    out << p.dr_lblDia->text() << p.dr_lblMaxae->text() << p.dr_txtStatus->toPlainText();
    return out;
}

// The caption row and empty labels: what an empty page shows.
QStringList emptyFigures(const Ui::dr_pageDrilling& p) {
    return gridRow(p.dr_gridOutput, 0) + QStringList(3, QString());
}

TEST_F(DrChainTest, DrillWithoutMatchCodeShowsText107AndEmptiesTheResult) {
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    p.dr_txtRelFeed->setText(QStringLiteral("5"));
    DrCalculate();
    ASSERT_EQ(p.dr_txtStatus->toPlainText(), txt(131));
    selectDrill(QStringLiteral("DX60-180"));
    EXPECT_EQ(shown(), QStringList({txt(107)}));
    EXPECT_EQ(p.dr_lstPeripheral->count() + p.dr_lstPSort->count() + p.dr_lstCentre->count() +
                  p.dr_lstCSort->count(),
              0);
    EXPECT_EQ(p.dr_gridOutput->rows(), 1);
    EXPECT_EQ(drillFigures(p), emptyFigures(p));
    EXPECT_TRUE(insertListsShown());
}

TEST_F(DrChainTest, DrillWithoutCentreCodeLeavesTheCentreListEmpty) {
    runOperation(kInsertDrills);
    selectDrill(QStringLiteral("DX60-201"));
    Ui::dr_pageDrilling& p = page();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.dr_lstCentre->count(), 0);
    EXPECT_EQ(p.dr_lstCSort->count(), 0);
    EXPECT_TRUE(insertListsShown());
    // Masknr 1: the factor row of the drill's own grade; D 20.1 on a bound.
    EXPECT_EQ(row(), QStringList({"180", "2851", "0.12", "1505", "342", "12", "3.6"}));
}

TEST_F(DrChainTest, DrillWhoseMatchCodeListsNoInsertShowsText135) {
    runOperation(kInsertDrills);
    const QStringList before = row();
    selectDrill(QStringLiteral("DX70-250"));
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(txt(135) + gsCrLf)) << messages[0].toStdString();
    // The centre inserts were listed but never selected; the row was the previous drill's.
    EXPECT_EQ(page().dr_lstCentre->count(), 2);
    EXPECT_EQ(listIndex(page().dr_lstCentre), -1);
    ASSERT_EQ(before.size(), 7);
    EXPECT_EQ(drillFigures(page()), emptyFigures(page()));
}

TEST_F(DrChainTest, AngleGradeInsertDrill) {
    runOperation(kInsertDrills);
    selectDrill(QStringLiteral("DX70-200"));
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(entries(page().dr_lstPeripheral), QStringList({"DP07-Q1"}));
    // Series 70 as 10, rake 30, 70 degrees; "mfb" is required, not "mfi70Q1".
    EXPECT_EQ(row(), QStringList({"160", "2546", "0.09", "846", "229", "7", "1.9"}));
}

// Each failure below ends the chain or the run for an insert or grade other than the one the
// row was computed for: the row goes; the labels stay where the failing run wrote them for the
// drill highlighted now.
TEST_F(DrChainTest, InsertsWithoutGradesOrWithoutMaterialColumn) {
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    // Only T71K: the grade list stays empty, text 136 with the error text, nothing calculated.
    selectListEntry(p.dr_lstPeripheral, 3);
    QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(txt(136) + gsCrLf)) << messages[0].toStdString();
    EXPECT_EQ(p.dr_lstPSort->count(), 0);
    EXPECT_EQ(drillFigures(p), emptyFigures(p));
    // Breaker Q4 has no material column: the error text alone.
    selectListEntry(p.dr_lstPeripheral, 0);
    ASSERT_EQ(p.dr_gridOutput->rows(), 2);
    selectListEntry(p.dr_lstPeripheral, 2);
    messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].startsWith(txt(136)));
    EXPECT_EQ(p.dr_gridOutput->rows(), 1);
    EXPECT_EQ(p.dr_lblDia->text(), QStringLiteral("12.7"));
    // Breaker Q2, second grade GV62 has no factor row.
    selectListEntry(p.dr_lstPeripheral, 1);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(entries(p.dr_lstPSort), QStringList({"GV61", "GV62"}));
    ASSERT_EQ(p.dr_gridOutput->rows(), 2);
    selectListEntry(p.dr_lstPSort, 1);
    messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(p.dr_gridOutput->rows(), 1);
}

// The centre grade list leaves no grade out: T71K and a grade without a name show there, while
// the peripheral list leaves both out.
TEST_F(DrChainTest, CentreGradeListLeavesNoGradeOut) {
    gdbData->execute(
        QStringLiteral("INSERT INTO Parts (ID, Mid, Kind, Rem1, SortOrder, MatchM1) "
                       "VALUES (2114, 21140, 'insert', 'DC06-C1', 3, '601')"));
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(entries(p.dr_lstPSort), QStringList({"GV61"}));
    EXPECT_EQ(entries(p.dr_lstCSort), QStringList({"GV61", "T71K", ""}));
}

TEST_F(DrChainTest, OperationWithoutDrillsEmptiesTheListsAndTheResult) {
    for (const long earlier : {kInsertDrills, kSolidDrills}) {
        SCOPED_TRACE(earlier);
        runOperation(kInsertDrills);
        runOperation(earlier);
        Ui::dr_pageDrilling& p = page();
        ASSERT_EQ(p.dr_gridOutput->rows(), 2);
        runOperation(kNoDrills);
        const QStringList messages = shown();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(txt(2007) + gsCrLf)) << messages[0].toStdString();
        EXPECT_EQ(p.dr_lstDrill->count(), 0);
        EXPECT_EQ(DrInsertDrillMode(), earlier == kInsertDrills) << "the mode stays";
        EXPECT_EQ(p.dr_lstPeripheral->count() + p.dr_lstPSort->count() + p.dr_lstCentre->count() +
                      p.dr_lstCSort->count(),
                  0);
        EXPECT_EQ(drillFigures(p), emptyFigures(p));
        // The spinners, the combo and Enter now calculate nothing.
        DrCalculate();
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(p.dr_gridOutput->rows(), 1);
    }
}

TEST_F(DrChainTest, SelectingADrillResetsThePercentBoxesAndRunsTheChainAgain) {
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    p.dr_txtRelSpeed->setText(QStringLiteral("10"));
    p.dr_txtRelFeed->setText(QStringLiteral("5"));
    DrCalculate();
    EXPECT_EQ(p.dr_txtStatus->toPlainText(), txt(131));
    selectListEntry(p.dr_lstPeripheral, 1);  // another insert
    selectListEntry(p.dr_lstDrill, 0);       // the drill already selected
    EXPECT_EQ(p.dr_txtRelSpeed->text(), QStringLiteral("0"));
    EXPECT_EQ(p.dr_txtRelFeed->text(), QStringLiteral("0"));
    EXPECT_EQ(listIndex(p.dr_lstPeripheral), 0);
    EXPECT_EQ(p.dr_txtStatus->toPlainText(), QString());
    EXPECT_EQ(row(), QStringList({"180", "4511", "0.10", "823", "451", "4", "2.0"}));
}

TEST_F(DrChainTest, MouseClickOnADrillRunsTheChain) {
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
    p.dr_txtRelSpeed->setText(QStringLiteral("10"));
    QListWidget* drills = p.dr_lstDrill;
    // Click the drill already selected, then another.
    QTest::mouseClick(drills->viewport(), Qt::LeftButton, {},
                      drills->visualItemRect(drills->item(0)).center());
    EXPECT_EQ(p.dr_txtRelSpeed->text(), QStringLiteral("0"));
    QTest::mouseClick(drills->viewport(), Qt::LeftButton, {},
                      drills->visualItemRect(drills->item(2)).center());
    EXPECT_EQ(shown().join(u'|').replace(gsCrLf, QStringLiteral(" ")), QString());
    EXPECT_EQ(p.dr_lblDia->text(), QStringLiteral("20.1"));
    // A click on the second peripheral insert lists its grades and calculates.
    QListWidget* inserts = p.dr_lstPeripheral;
    QTest::mouseClick(inserts->viewport(), Qt::LeftButton, {},
                      inserts->visualItemRect(inserts->item(1)).center());
    EXPECT_EQ(entries(p.dr_lstPSort), QStringList({"GV61", "GV62"}));
    EXPECT_EQ(row(), QStringList({"180", "2851", "0.14", "1700", "399", "14", "4.0"}));
}

TEST_F(DrChainTest, HostPreselectionByMidAndDesignation) {
    gbHostCommand = true;
    gbHostCutData = true;
    glHostPartMid = 20030;
    gvHostInsertRem1 = QStringLiteral("DP06-Q2");
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(listText(p.dr_lstDrill), QStringLiteral("DX60-201"));
    EXPECT_EQ(listText(p.dr_lstPeripheral), QStringLiteral("DP06-Q2"));
    EXPECT_EQ(listIndex(p.dr_lstPSort), 0);
    EXPECT_EQ(row(), QStringList({"180", "2851", "0.14", "1700", "399", "14", "4.0"}));

    // Nothing matching: the first entries.
    glHostPartMid = 1;
    gvHostInsertRem1 = QStringLiteral("none");
    runOperation(kInsertDrills);
    EXPECT_EQ(listIndex(p.dr_lstDrill), 0);
    EXPECT_EQ(listIndex(p.dr_lstPeripheral), 0);

    // Without a cut-data record the insert is not preselected.
    gbHostCutData = false;
    glHostPartMid = 20030;
    gvHostInsertRem1 = QStringLiteral("DP06-Q2");
    runOperation(kInsertDrills);
    EXPECT_EQ(listIndex(p.dr_lstDrill), 2);
    EXPECT_EQ(listIndex(p.dr_lstPeripheral), 0);
}

TEST_F(DrChainTest, SolidModeIgnoresTheHiddenInsertLists) {
    // Visiting an insert operation leaves "DP06-Q1" and GV61 in the hidden lists; the solid
    // drills must neither need "mfi52Q1" nor take GV61 for Masknr 5.
    runOperation(kInsertDrills);
    runOperation(kSolidDrills);
    EXPECT_EQ(shown(), QStringList());
    selectDrill(QStringLiteral("DS52-140"));  // Masknr 5: no grade without the lists
    const QStringList messages = shown();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].startsWith(txt(136)));
    // The row of the first drill does not stay under this one.
    EXPECT_EQ(page().dr_gridOutput->rows(), 1);
    EXPECT_EQ(page().dr_lblDia->text(), QStringLiteral("14.0"));
}

TEST_F(DrChainTest, FailuresKeepThePreviousRowAndShowTheErrorTextAlone) {
    runOperation(kSolidDrills);
    Ui::dr_pageDrilling& p = page();
    const QStringList before = row();
    struct {
        const char* speed;
        const char* feed;
    } const boxes[] = {{"", "0"}, {"1O", "0"}, {"0", "1e400"}, {"0", "-101"}, {"150", "0"}};
    for (const auto& b : boxes) {
        p.dr_txtRelSpeed->setText(QString::fromLatin1(b.speed));
        p.dr_txtRelFeed->setText(QString::fromLatin1(b.feed));
        DrCalculate();
        EXPECT_EQ(shown().size(), 1) << b.speed << " " << b.feed;
        EXPECT_EQ(p.dr_txtStatus->toPlainText(), QString());
        EXPECT_EQ(row(), before) << b.speed << " " << b.feed;
    }
    // D 0: the labels are written; an empty depth shows an empty label. The row was another
    // drill's.
    selectDrill(QStringLiteral("DS52-000"));
    EXPECT_EQ(shown(), QStringList({QStringLiteral("Division by zero")}));
    EXPECT_EQ(p.dr_lblDia->text(), QStringLiteral("0.0"));
    EXPECT_EQ(p.dr_lblMaxae->text(), QString());
    EXPECT_EQ(p.dr_gridOutput->rows(), 1);
    // A group without technology rows: the row of group 1 goes too.
    gdbData->execute(QStringLiteral("DELETE FROM DrillTechFeed WHERE MatGrp = 20"));
    selectDrill(QStringLiteral("DS52-100"));
    EXPECT_EQ(row(), before);
    setGroup(20);
    DrCalculate();
    EXPECT_EQ(
        shown(),
        QStringList(QStringLiteral("No drilling feed for material group 20 and this drill.")));
    EXPECT_EQ(p.dr_gridOutput->rows(), 1);
}

// One drill of each kind the demo catalogue holds: insert drills with the peripheral grade's
// factor row, with the drill's own grade and with the 70-degree grade; solid drills of series
// 52, 30, 20 and 10; the series-555 drill.
struct DrillKind {
    long operation;
    const char* drill;
};
const DrillKind kDrillKinds[] = {
    {kInsertDrills, "DX60-127"}, {kInsertDrills, "DX60-201"}, {kInsertDrills, "DX70-200"},
    {kSolidDrills, "DS52-100"},  {kSolidDrills, "DS35-080"},  {kSolidDrills, "DS25-060"},
    {kSolidDrills, "DS40-050"},  {kSeries555, "DS55-160"},
};

TEST_F(DrChainTest, HardenedSteelDrillsWithEveryDrillKind) {
    // Group 20 (kc11 3900, z 0.22): half the feed and 0.3 the speed of group 1.
    const QStringList rows[] = {
        {"54", "1353", "0.05", "1417", "68", "7", "1.0"},
        {"54", "855", "0.06", "2586", "51", "21", "1.8"},
        {"48", "764", "0.05", "1459", "34", "12", "1.0"},
        {"24", "764", "0.06", "1455", "46", "6", "0.5"},
        {"21", "836", "0.05", "784", "42", "3", "0.2"},
        {"20", "1061", "0.05", "506", "48", "1", "0.1"},
        {"18", "1146", "0.04", "384", "46", "1", "0.1"},
        {"23", "458", "0.08", "3009", "37", "19", "0.9"},
    };
    setGroup(20);
    for (std::size_t i = 0; i < std::size(kDrillKinds); ++i) {
        const DrillKind& k = kDrillKinds[i];
        runOperation(k.operation);
        selectDrill(QString::fromLatin1(k.drill));
        EXPECT_EQ(shown(), QStringList()) << k.drill;
        EXPECT_EQ(row(), rows[i]) << k.drill;
    }
}

// The own group as the material-group dialog saves it.
void defineOwnGroup(qint32 base, double drillingSpeed) {
    SaveOwnGroup(
        *gdbData,
        OwnGroup{QStringLiteral("Mine"), {100, 200, drillingSpeed}, base, QStringLiteral("83")});
}

TEST_F(DrChainTest, EveryListedGroupDrillsWithEveryDrillKind) {
    defineOwnGroup(5, 120);
    addListEntry(page().lstMatGroup, QStringLiteral("30"));
    for (const DrillKind& k : kDrillKinds) {
        runOperation(k.operation);
        selectDrill(QString::fromLatin1(k.drill));
        for (int i = 0; i < page().lstMatGroup->count(); ++i) {
            page().lstMatGroup->setCurrentIndex(i);
            DrCalculate();
            const QString group = page().lstMatGroup->currentText();
            EXPECT_EQ(shown(), QStringList()) << k.drill << " in group " << group.toStdString();
            EXPECT_EQ(row().size(), 7) << k.drill << " in group " << group.toStdString();
        }
    }
}

// Group 30 drills with its base group's feed and speed rows, the speed scaled by its own
// drilling speed over the base group's (group 5: 120 m/min); feed, force and torque stay.
TEST_F(DrChainTest, OwnGroupDrillsAtItsOwnDrillingSpeed) {
    addListEntry(page().lstMatGroup, QStringLiteral("30"));
    const struct {
        DrillKind kind;
        QStringList base;  // group 5, and the own group at 120 m/min
        QStringList half;  // the own group at 60 m/min
    } cases[] = {
        {{kInsertDrills, "DX60-127"},
         {"180", "4511", "0.10", "1176", "451", "6", "2.8"},
         {"90", "2256", "0.10", "1176", "226", "6", "1.4"}},
        {{kSolidDrills, "DS52-100"},
         {"80", "2546", "0.12", "1220", "306", "5", "1.3"},
         {"40", "1273", "0.12", "1220", "153", "5", "0.7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.drill);
        runOperation(c.kind.operation);
        selectDrill(QString::fromLatin1(c.kind.drill));
        setGroup(5);
        DrCalculate();
        EXPECT_EQ(row(), c.base);
        defineOwnGroup(5, 120);
        setGroup(30);
        DrCalculate();
        EXPECT_EQ(shown(), QStringList());
        EXPECT_EQ(row(), c.base);
        defineOwnGroup(5, 60);
        DrCalculate();
        EXPECT_EQ(row(), c.half);
        // Group 30 as its own base keeps group 5 as the base of its rows.
        defineOwnGroup(30, 120);
        DrCalculate();
        EXPECT_EQ(row(), c.base);
        EXPECT_EQ(shown(), QStringList());
    }
}

// A file that an older copy made has no base-group column: every group drills on its own rows
// as on a new file, and the own group defined on it drills at its own speed from then on.
TEST_F(DrChainTest, AFileWithoutBaseGroupsDrillsAsBefore) {
    std::vector<QStringList> rows;
    const auto calculateAll = [this](std::vector<QStringList>& out) {
        for (const DrillKind& k : kDrillKinds) {
            runOperation(k.operation);
            selectDrill(QString::fromLatin1(k.drill));
            for (int group : {1, 5}) {
                setGroup(group);
                DrCalculate();
                EXPECT_EQ(shown(), QStringList()) << k.drill << " in group " << group;
                out.push_back(row());
            }
        }
    };
    calculateAll(rows);
    gdbData->execute(QStringLiteral("ALTER TABLE MatGroup DROP COLUMN basegroup"));
    std::vector<QStringList> old;
    calculateAll(old);
    EXPECT_EQ(old, rows);

    addListEntry(page().lstMatGroup, QStringLiteral("30"));
    runOperation(kInsertDrills);
    selectDrill(QStringLiteral("DX60-127"));
    defineOwnGroup(5, 60);
    setGroup(30);
    DrCalculate();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(row(), QStringList({"90", "2256", "0.10", "1176", "226", "6", "1.4"}));
}

// The own group's speed scales by the base group's drilling speed: a base group without one
// gives the own group no drilling speed, said in words, and no row.
TEST_F(DrChainTest, OwnGroupOnABaseWithoutDrillingSpeedSaysSo) {
    addListEntry(page().lstMatGroup, QStringLiteral("30"));
    runOperation(kSolidDrills);
    selectDrill(QStringLiteral("DS52-100"));
    defineOwnGroup(5, 120);
    for (const char* speed : {"0", "NULL"}) {
        SCOPED_TRACE(speed);
        gdbData->execute(QStringLiteral("UPDATE MatGroup SET v0d = %1 WHERE matgroupid = 5")
                             .arg(QLatin1String(speed)));
        setGroup(30);
        DrCalculate();
        EXPECT_EQ(
            shown(),
            QStringList(QStringLiteral("No drilling speed for material group 30 and this drill.")));
        EXPECT_EQ(page().dr_gridOutput->rows(), 1);
    }
}

TEST_F(DrChainTest, ZeroRowsOfTheTechnologyTables) {
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    // Group 16: no feed for breaker Q1, with a percentage: zeros and text 152 alone.
    setGroup(16);
    p.dr_txtRelSpeed->setText(QStringLiteral("10"));
    DrCalculate();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(row(), QStringList({"0", "0", "0.00", "0", "0", "0", "0.0"}));
    EXPECT_EQ(p.dr_txtStatus->toPlainText(), txt(152));
    // Group 17: no speed for GV61: the feed stays, text 153.
    setGroup(17);
    DrCalculate();
    EXPECT_EQ(row()[2], QStringLiteral("0.13"));
    EXPECT_EQ(row()[0], QStringLiteral("0"));
    EXPECT_EQ(p.dr_txtStatus->toPlainText(), txt(153));
    // A solid drill without speed still shows force and torque, and text 131 stays.
    runOperation(kSolidDrills);
    p.dr_txtRelFeed->setText(QStringLiteral("10"));
    DrCalculate();
    const QStringList solid = row();
    EXPECT_EQ(solid[0], QStringLiteral("0"));
    EXPECT_NE(solid[3], QStringLiteral("0"));
    EXPECT_NE(solid[5], QStringLiteral("0"));
    EXPECT_EQ(solid[6], QStringLiteral("0.0"));
    EXPECT_EQ(p.dr_txtStatus->toPlainText(), txt(131));
}

TEST_F(DrChainTest, FormatsFollowTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    runOperation(kInsertDrills);
    Ui::dr_pageDrilling& p = page();
    p.dr_txtRelSpeed->setText(QStringLiteral("10,0"));
    DrCalculate();
    const QStringList r = row();
    QLocale::setDefault(previous);
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(p.dr_lblDia->text(), QStringLiteral("12,7"));
    EXPECT_EQ(r[2], QStringLiteral("0,10"));
    EXPECT_EQ(r[6], QStringLiteral("2,2"));
}

TEST_F(DrChainTest, MaterialGroupChangeWithoutDrillsCalculatesNothing) {
    DrCalculate();
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(page().dr_gridOutput->rows(), 1);
    EXPECT_EQ(page().dr_txtStatus->toPlainText(), QString());
}

}  // namespace
}  // namespace marlevo
