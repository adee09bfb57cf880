// Clicks of a person on the milling page's lists under a real X server: the pointer is moved and
// the button pressed through the X server (XTest), so the list sees the press and the release as
// it does on a workshop's desktop. One click on an entry not yet selected runs the next step of
// the chain for that entry, with no message; a click below the last entry changes nothing, and
// neither does a click with Control held on the chosen entry.
#include <QGuiApplication>
#include <QListWidget>
#include <QTest>

#include "grid.h"
#include "listselect.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "tabcontrol.h"
#include "x11_fixture.h"
#include "xclick.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class X11ListClicks : public X11Test {
protected:
    // Moves the pointer onto the entry and clicks the left button through the X server.
    void click(QListWidget* list, int row) {
        const QRect rect = list->visualItemRect(list->item(row));
        const QPoint at = list->viewport()->mapToGlobal(rect.center());
        ASSERT_TRUE(xClickAt(at.x(), at.y()));
        // The press and the release come back from the server as events.
        ASSERT_TRUE(QTest::qWaitFor([&] { return listIndex(list) == row; }, 10000));
        QTest::qWait(100);
    }
};

TEST_F(X11ListClicks, OneClickOnEachListOfTheMillingPage) {
    start();
    mi_frmMain& w = frmMain();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    w.tabMarlevo()->setCurrentIndex(0);
    glOperationID = 345;
    MiUpdateOperation(glOperationID);
    MiUpdateLstCutter(glOperationID);
    QTest::qWait(200);
    ui().messages.clear();
    Ui::mi_pageMilling& p = *w.milling().ui;

    click(p.lstCutter, 1);
    EXPECT_EQ(ui().messageTexts(), QStringList());
    EXPECT_EQ(listText(p.lstCutter), QStringLiteral("K372.10"));
    ASSERT_EQ(p.lstDiameter->count(), 4);
    EXPECT_EQ(p.lstDiameter->item(1)->text(), QStringLiteral("25"));

    click(p.lstDiameter, 1);
    EXPECT_EQ(ui().messageTexts(), QStringList());
    EXPECT_EQ(p.txtWorkingDia->text(), QStringLiteral("25.0"));

    // The insert: a click gives what selecting it in code gives, its own message included.
    ASSERT_GE(p.lstInsert->count(), 2);
    selectListEntry(p.lstInsert, 1);
    const QStringList selectedInCode = ui().messageTexts();
    selectListEntry(p.lstInsert, 0);
    ui().messages.clear();
    click(p.lstInsert, 1);
    EXPECT_EQ(ui().messageTexts(), selectedInCode);
    EXPECT_GT(p.lstSort->rows(), 0);
    EXPECT_FALSE(p.gridOutput->textMatrix(1, 0).isEmpty());

    // A click below the last family keeps the family and the figures worked out for it.
    ui().messages.clear();
    const QString result = p.gridOutput->textMatrix(1, 0);
    const QRect last = p.lstCutter->visualItemRect(p.lstCutter->item(p.lstCutter->count() - 1));
    const QPoint below(last.center().x(), last.bottom() + 4);
    ASSERT_LT(below.y(), p.lstCutter->viewport()->height());
    const QPoint at = p.lstCutter->viewport()->mapToGlobal(below);
    ASSERT_TRUE(xClickAt(at.x(), at.y()));
    // The press gives the list the focus; the release follows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.lstCutter->hasFocus(); }, 10000));
    QTest::qWait(100);
    EXPECT_EQ(listText(p.lstCutter), QStringLiteral("K372.10"));
    EXPECT_EQ(p.lstInsert->currentRow(), 1);
    EXPECT_EQ(p.gridOutput->textMatrix(1, 0), result);
    EXPECT_EQ(ui().messageTexts(), QStringList());

    // A click on the chosen family with Control held is a click on it: the family stays chosen
    // and its chain runs again.
    const QRect chosen = p.lstCutter->visualItemRect(p.lstCutter->item(1));
    const QPoint family = p.lstCutter->viewport()->mapToGlobal(chosen.center());
    ASSERT_TRUE(xControlClickAt(family.x(), family.y()));
    QTest::qWait(300);
    EXPECT_EQ(listText(p.lstCutter), QStringLiteral("K372.10"));
    EXPECT_EQ(p.lstCutter->selectedItems().size(), 1);
    EXPECT_EQ(p.lstDiameter->count(), 4);
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

}  // namespace
