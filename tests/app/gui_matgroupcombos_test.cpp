// The four material-group combos: the user's group 30 listed only when named, the first entries
// selected at load without re-running a page, and the click handler: page refresh only outside
// code's own selections and with a filled first list, the material number from the new group
// unless a material was chosen by number, the focus clearing that mark.
#include <QComboBox>
#include <QFocusEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "grid.h"
#include "gui_fixture.h"
#include "listselect.h"
#include "matgroupcombos.h"
#include "mi_pageMilling.h"
#include "thr_pageThread.h"
#include "tu_pageTurning.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

struct UserGroupCase {
    const char* descuser;  // SQL literal
    bool listed;
};

class MatGroupCombos : public MainWindowTest,
                       public ::testing::WithParamInterface<UserGroupCase> {};

TEST_P(MatGroupCombos, ListGroup30OnlyOnceTheUserNamedIt) {
    const UserGroupCase& c = GetParam();
    prepareDatabase(QStringLiteral("UPDATE MatGroup SET descuser = %1 WHERE matgroupid = 30")
                        .arg(QString::fromLatin1(c.descuser)));
    start();
    EXPECT_EQ(gvUserMatGroup, c.listed);
    for (int i = 0; i < 4; ++i) {
        QComboBox* combo = frmMain().lstMatGroup(i);
        ASSERT_EQ(combo->count(), c.listed ? 21 : 20) << i;
        EXPECT_EQ(combo->itemText(0), QStringLiteral("1"));
        EXPECT_EQ(combo->itemText(combo->count() - 1),
                  c.listed ? QStringLiteral("30") : QStringLiteral("20"));
        EXPECT_GE(combo->currentIndex(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Descuser, MatGroupCombos,
                         ::testing::Values(UserGroupCase{"NULL", false}, UserGroupCase{"''", false},
                                           UserGroupCase{"'<Name>'", false},
                                           UserGroupCase{"'Hardox 500'", true}));

class MatGroupClick : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        recordHooks();
    }
    // The first material of a group, as the catalogue lists it.
    static long firstMaterial(const QString& group) {
        const db::Recordset rs =
            db::runStoredQuery(*gdbData, u"qryMatGroupDetail", {{u"matgroupid", group}});
        return rs.field(u"Nr").toInt();
    }
    // What a person's choice of entry index in combo i does.
    static void choose(int i, int index) {
        QComboBox* combo = frmMain().lstMatGroup(i);
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
};

// The load selects the first entries with the page refresh held back: recorders installed
// before the load see no page re-run of a group change, the pages show no result, and only the material
// number of the group selected is taken.
TEST_F(MainWindowTest, AtLoadTheMatGroupCombosTakeOnlyTheMaterialNumber) {
    recordHooks();
    start();
    // The procedures a group change re-runs, one per page.
    for (const QString& call : calls) {
        EXPECT_FALSE(call.startsWith(QLatin1String("miUpdateLstSort")) ||
                     call.startsWith(QLatin1String("tuUpdateLstSort")) ||
                     call == QLatin1String("drCalculate") ||
                     call == QLatin1String("updateThreadSortMarks"))
            << call.toStdString();
    }
    for (int i = 0; i < 4; ++i) EXPECT_GE(frmMain().lstMatGroup(i)->currentIndex(), 0) << i;
    EXPECT_FALSE(gbNoMatGroupClick);
    const Ui::mi_pageMilling& mi = *frmMain().milling().ui;
    EXPECT_EQ(mi.lstSort->rows(), 0);
    EXPECT_LE(mi.gridOutput->rows(), 1);
    EXPECT_TRUE(mi.txtStatus->toPlainText().isEmpty());
    const db::Recordset first = db::runStoredQuery(
        *gdbData, u"qryMatGroupDetail",
        {{u"matgroupid", frmMain().lstMatGroup(giTabIndex)->currentText()}});
    EXPECT_EQ(glMaterialNr, first.field(u"Nr").toInt());
}

TEST_F(MatGroupClick, WithAnEmptyFirstListOnlyTheMaterialNumberChanges) {
    ASSERT_EQ(frmMain().milling().ui->lstCutter->count(), 0);
    choose(0, 4);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(glMaterialNr, firstMaterial(QStringLiteral("5")));
}

TEST_F(MatGroupClick, RerunsTheMillingPageWhenItsCutterListHasEntries) {
    frmMain().milling().ui->lstCutter->addItem(QStringLiteral("K212.08"));
    choose(0, 2);
    EXPECT_EQ(calls, QStringList{QStringLiteral("miUpdateLstSort(MatGroup)")});
    EXPECT_EQ(glMaterialNr, firstMaterial(QStringLiteral("3")));

    // Code setting the combo with the flag set: no refresh, but the material number follows.
    calls.clear();
    gbNoMatGroupClick = true;
    selectListEntry(frmMain().lstMatGroup(0), 6);
    gbNoMatGroupClick = false;
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(glMaterialNr, firstMaterial(QStringLiteral("7")));
}

TEST_F(MatGroupClick, AMaterialChosenByNumberStaysUntilAComboIsEntered) {
    frmMain().turning().ui->tu_lstHolder->addItem(QStringLiteral("PCLN"));
    gbMaterialByNr = true;
    glMaterialNr = 4711;
    choose(1, 3);
    EXPECT_EQ(calls, QStringList{QStringLiteral("tuUpdateLstSort(MatGroup)")});
    EXPECT_EQ(glMaterialNr, 4711);

    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(frmMain().lstMatGroup(2), &focusIn);
    EXPECT_FALSE(gbMaterialByNr);
    choose(1, 5);
    EXPECT_EQ(glMaterialNr, firstMaterial(QStringLiteral("6")));
}

TEST_F(MatGroupClick, OnlyEnteringAComboClearsTheMaterialChosenByNumber) {
    struct Case {
        Qt::FocusReason reason;
        bool clears;
    };
    // Mouse, keyboard and code enter the combo; the focus coming back with the window's
    // activation or from the combo's own drop-down does not.
    for (const Case& c :
         {Case{Qt::MouseFocusReason, true}, Case{Qt::TabFocusReason, true},
          Case{Qt::BacktabFocusReason, true}, Case{Qt::ShortcutFocusReason, true},
          Case{Qt::OtherFocusReason, true}, Case{Qt::ActiveWindowFocusReason, false},
          Case{Qt::PopupFocusReason, false}}) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        gbMaterialByNr = true;
        QFocusEvent focusIn(QEvent::FocusIn, c.reason);
        QCoreApplication::sendEvent(frmMain().lstMatGroup(1), &focusIn);
        EXPECT_EQ(gbMaterialByNr, !c.clears);
    }
}

TEST_F(MatGroupClick, TheThreadPageRenewsItsMarksKeepsTheCellAndCalculates) {
    thr_pageThread& page = frmMain().thread();
    Grid* grades = page.ui->flxThreadSort;
    grades->addItem(QStringLiteral("GX12\t"));
    grades->addItem(QStringLiteral("GX21\tx"));
    grades->setRow(2);
    grades->setCol(0);
    QSignalSpy calculate(page.ui->cmdThrCalc, &QPushButton::clicked);
    pageHooks().updateThreadSortMarks = [&] {
        calls << QStringLiteral("updateThreadSortMarks");
        grades->setRow(1);  // the renewal moves the current cell
    };
    choose(3, 7);
    EXPECT_EQ(calls, QStringList{QStringLiteral("updateThreadSortMarks")});
    EXPECT_EQ(calculate.count(), 1);
    EXPECT_EQ(grades->row(), 2);
    EXPECT_EQ(grades->col(), 0);
    EXPECT_EQ(grades->colSel(), grades->cols() - 1);
    EXPECT_EQ(glMaterialNr, firstMaterial(QStringLiteral("8")));

    // Before a thread method the grade grid holds its empty row 0 alone: still calculated.
    grades->setRows(1);
    choose(3, 1);
    EXPECT_EQ(calculate.count(), 2);
}

TEST_F(MatGroupClick, TheDrillingPageCalculatesOnlyWithDrills) {
    choose(2, 1);
    EXPECT_TRUE(calls.isEmpty());
    frmMain().findChild<QListWidget*>(QStringLiteral("dr_lstDrill"))->addItem(QStringLiteral("D"));
    choose(2, 2);
    EXPECT_EQ(calls, QStringList{QStringLiteral("drCalculate")});
}

}  // namespace
