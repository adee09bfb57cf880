// The operation picker: the page's root (no way up), a group of three children, descending,
// going up and to the root, picking an operation for the page shown, cancel, and a group with
// more children than buttons. Also the demo catalogue's operation tree as the picker needs it.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "datacontrol.h"
#include "gen_frmSelect.h"
#include "gui_fixture.h"
#include "mi_pageMilling.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

// A group of three under the milling root: a subgroup (with one operation), a child without a
// second name line, an operation. And a group of eleven.
const char* const kTree = R"(
INSERT INTO GroupsMV (ID, GroupID, UpperGroup, SortOrder, Name1_83, Name2_83, Name1_44, Name2_44, Pic)
VALUES
 (9000, (SELECT ID FROM Category WHERE CatID = 0), 1, 90, 'Test group', 'three', 'Testgruppe', 'drei',
  (SELECT Pic FROM GroupsMV WHERE ID = 345)),
 (9001, 9000, 1, 1, 'Sub group', 'one', 'Untergruppe', 'eins', (SELECT Pic FROM GroupsMV WHERE ID = 345)),
 (9002, 9000, 0, 2, 'Child two', NULL, 'Kind zwei', NULL, (SELECT Pic FROM GroupsMV WHERE ID = 345)),
 (9003, 9000, 0, 3, 'Child three', 'last', 'Kind drei', 'letztes', (SELECT Pic FROM GroupsMV WHERE ID = 345)),
 (9010, 9001, 0, 1, 'Deep operation', 'x', 'Tiefe Bearbeitung', 'x', NULL),
 (9100, (SELECT ID FROM Category WHERE CatID = 0), 1, 91, 'Eleven', NULL, 'Elf', NULL, NULL);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 11)
INSERT INTO GroupsMV (ID, GroupID, UpperGroup, SortOrder, Name1_83, Name1_44)
SELECT 9100 + i, 9100, 0, i, 'Op ' || i, 'Op ' || i FROM n;
)";

class Picker : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        prepareDatabase(QString::fromLatin1(kTree));
        start();
        recordHooks();
        giTabIndex = 0;
        LoadCategoryRoot();
        glOperationGroupID = glCategoryRootID;
    }

    gen_frmSelect& picker() { return frmSelect(); }
    int shownButtons() {
        int n = 0;
        for (int i = 0; i < gen_frmSelect::kButtons; ++i)
            n += picker().btnTarget(i)->isHidden() ? 0 : 1;
        return n;
    }
    QString upper() { return lineText("txtUpperGroup"); }
    QString current() { return lineText("txtCurrentGroup"); }
    QString lineText(const char* name) {
        auto* box = picker().findChild<QLineEdit*>(QString::fromLatin1(name));
        return box ? box->text() : QStringLiteral("<no box>");
    }
};

TEST_F(Picker, AtThePageRootThereIsNoWayUp) {
    frmMain().milling().ui->txtRem1->setText(QStringLiteral("MC212-125-H40"));
    picker().show();  // the activation starts at glOperationGroupID
    EXPECT_TRUE(frmMain().milling().ui->txtRem1->text().isEmpty());
    EXPECT_TRUE(upper().isEmpty());
    EXPECT_EQ(current(), QString::number(glCategoryRootID));
    EXPECT_GE(shownButtons(), 3);  // the demo root's children and the two test groups
    const QString caption = picker().windowTitle();
    EXPECT_FALSE(caption.isEmpty());
    EXPECT_FALSE(caption.endsWith(QStringLiteral(", ")));

    picker().setWindowTitle(QStringLiteral("unchanged"));
    picker().Command2_Click();
    picker().Command3_Click();
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("unchanged"));
    picker().Command1_Click();
    EXPECT_TRUE(picker().isHidden());
    EXPECT_TRUE(frmSelectLoaded());  // hidden, not closed
}

TEST_F(Picker, AGroupOfThreeFillsTheFirstThreeButtons) {
    picker().UpdateSelect(9000);
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("Test group, three"));
    EXPECT_EQ(upper(), QString::number(glCategoryRootID));
    for (int i = 0; i < gen_frmSelect::kButtons; ++i) {
        EXPECT_EQ(picker().btnTarget(i)->isHidden(), i >= 3) << i;
        EXPECT_EQ(picker().oleTarget(i)->isHidden(), i >= 3) << i;
    }
    EXPECT_EQ(picker().btnTarget(0)->text(), QStringLiteral("Sub group\none"));
    EXPECT_EQ(picker().btnTarget(1)->text(), QStringLiteral("Child two\n"));
    EXPECT_EQ(picker().btnTarget(2)->property("Tag").toString(), QStringLiteral("9003"));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(picker().oleTarget(i)->hasPicture()) << i;
    // The pictures stay when the data control moves on.
    picker().findChild<DataControl*>(QStringLiteral("dataGroup"))->moveFirst();
    EXPECT_TRUE(picker().oleTarget(0)->hasPicture());
}

TEST_F(Picker, DescendsGoesUpAndBackToTheRoot) {
    picker().UpdateSelect(9000);
    picker().btnTarget_Click(0);  // a group: opens it
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("Sub group, one"));
    EXPECT_EQ(upper(), QStringLiteral("9000"));
    EXPECT_EQ(shownButtons(), 1);
    EXPECT_TRUE(calls.isEmpty());

    picker().Command3_Click();  // up
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("Test group, three"));
    picker().btnTarget_Click(0);
    picker().Command2_Click();  // to the root
    EXPECT_TRUE(upper().isEmpty());
    EXPECT_EQ(current(), QString::number(glCategoryRootID));
}

TEST_F(Picker, PickingAnOperationHandsItToThePageShown) {
    giTabIndex = 1;
    picker().show();
    picker().UpdateSelect(9000);
    picker().btnTarget_Click(2);
    EXPECT_EQ(glOperationID, 9003);
    EXPECT_EQ(glOperationGroupID, 9000);
    EXPECT_TRUE(picker().isHidden());
    EXPECT_EQ(calls, (QStringList{QStringLiteral("tuUpdateOperation(9003)"),
                                  QStringLiteral("tuUpdateLstHolder(9003)")}));

    // The next showing starts in the group of the picked operation.
    calls.clear();
    giTabIndex = 0;
    picker().show();
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("Test group, three"));
    picker().btnTarget_Click(1);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("miUpdateOperation(9002)"),
                                  QStringLiteral("miUpdateLstCutter(9002)")}));
}

// A person's clicks: one on a group opens it, one on an operation hands it over once.
TEST_F(Picker, OneMouseClickOnAButtonTakesTheNextStepOnce) {
    giTabIndex = 0;
    picker().show();
    picker().UpdateSelect(9000);
    QTest::mouseClick(picker().btnTarget(0), Qt::LeftButton);
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("Sub group, one"));
    EXPECT_TRUE(calls.isEmpty());
    picker().Command3_Click();
    QTest::mouseClick(picker().btnTarget(1), Qt::LeftButton);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("miUpdateOperation(9002)"),
                                  QStringLiteral("miUpdateLstCutter(9002)")}));
    EXPECT_TRUE(picker().isHidden());
    EXPECT_TRUE(ui().messageTexts().isEmpty());
}

TEST_F(Picker, CancelAfterDescendingKeepsTheStartGroup) {
    glOperationGroupID = 9000;
    picker().show();
    picker().btnTarget_Click(0);
    picker().Command1_Click();
    EXPECT_TRUE(picker().isHidden());
    EXPECT_EQ(glOperationGroupID, 9000);
    EXPECT_TRUE(calls.isEmpty());
    picker().show();
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("Test group, three"));
}

// A group that cannot be shown leaves no button of the group shown before it to press.
TEST_F(Picker, GroupWithoutItsOwnRowShowsTheFailureAndNoOldButtons) {
    picker().UpdateSelect(9000);
    ASSERT_EQ(shownButtons(), 3);
    picker().UpdateSelect(424242);
    EXPECT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(shownButtons(), 0);
    for (int i = 0; i < gen_frmSelect::kButtons; ++i)
        EXPECT_FALSE(picker().oleTarget(i)->hasPicture()) << i;
}

TEST_F(Picker, MoreChildrenThanButtonsShowsTheFirstTenThenTheFailure) {
    picker().UpdateSelect(9100);
    EXPECT_EQ(shownButtons(), 10);
    EXPECT_EQ(picker().btnTarget(9)->text(), QStringLiteral("Op 10\n"));
    EXPECT_EQ(picker().windowTitle(), QStringLiteral("Eleven"));
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QStringLiteral("'10'")))
        << ui().messages[0].text.toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The demo catalogue's tree: a root per page, at least two levels under the milling, turning
// and drilling roots, a group with ten children, a child without a second line, and a picture
// for every group and operation.
class DemoTree : public MainWindowTest {};

TEST_F(DemoTree, GivesThePickerWhatItShows) {
    start();
    const db::Recordset all = db::runStoredQuery(*gdbData, u"qrySelectGroup");
    std::map<long, long> parent;
    std::map<long, int> children;
    bool emptySecondLine = false;
    db::Recordset rows = all;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        const long id = rows.field(u"ID").toInt();
        const QVariant group = rows.field(u"GroupID");
        if (!group.isNull()) {
            parent[id] = group.toInt();
            ++children[group.toInt()];
            if (rows.field(u"Name2_83").toString().isEmpty())
                emptySecondLine = true;
        }
        EXPECT_FALSE(rows.field(u"Pic").toByteArray().isEmpty()) << id;
        EXPECT_FALSE(rows.field(u"Name1_83").toString().isEmpty()) << id;
        EXPECT_FALSE(rows.field(u"Name1_44").toString().isEmpty()) << id;
    }
    const auto depth = [&](long id) {
        int d = 0;
        for (auto it = parent.find(id); it != parent.end(); it = parent.find(it->second)) ++d;
        return d;
    };
    for (short page : {0, 1, 2}) {
        const long root =
            db::runStoredQuery(*gdbData, u"qryCategory", {{u"CatID", page}}).field(u"ID").toInt();
        int deepest = 0;
        for (const auto& [id, p] : parent) {
            long top = id;
            while (parent.count(top)) top = parent[top];
            if (top == root)
                deepest = std::max(deepest, depth(id));
        }
        EXPECT_GE(deepest, 2) << "page " << page;
    }
    int largest = 0;
    for (const auto& [group, n] : children) {
        EXPECT_LE(n, 10) << group;
        largest = std::max(largest, n);
    }
    EXPECT_EQ(largest, 10);
    EXPECT_TRUE(emptySecondLine);

    const db::Recordset methods =
        gdbData->openRecordsetSql(QStringLiteral("SELECT MethodCode, Picture FROM ThreadMethod"));
    int count = 0;
    for (db::Recordset m = methods; !m.eof(); m.moveNext(), ++count) {
        EXPECT_FALSE(m.field(u"Picture").toByteArray().isEmpty())
            << m.field(u"MethodCode").toString().toStdString();
    }
    EXPECT_EQ(count, 9);
}

}  // namespace
