// Clicks into the empty part of the milling page's lists, below the last entry: the entry chosen
// stays selected and the figures worked out for it stay, with nothing run again.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <map>

#include "grid.h"
#include "listselect.h"
#include "mi_page_fixture.h"
#include "pagereaders.h"

namespace marlevo {
namespace {

using test::gridRow;

class MiListClickTest : public test::MiPageTest {};

TEST_F(MiListClickTest, AClickBelowTheLastEntryKeepsTheChoice) {
    runOperation(345);  // face milling: two families
    Ui::mi_pageMilling& p = page();
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
    selectListEntry(p.lstCutter, 1);
    selectListEntry(p.lstDiameter, 1);
    shown();
    const QStringList results = gridRow(p.gridOutput, 1);
    ASSERT_FALSE(results.join(QString()).isEmpty());

    std::map<QString, int> runs;
    const struct {
        QListWidget* list;
        void (*handler)();
    } lists[] = {
        {p.lstCutter, MiLstCutterClick},
        {p.lstDiameter, MiLstDiameterClick},
        {p.lstInsert, MiLstInsertClick},
    };
    for (const auto& l : lists) {
        setClickHandler(l.list, [&runs, l] {
            ++runs[l.list->objectName()];
            l.handler();
        });
    }
    for (const bool twice : {false, true}) {
        for (const auto& l : lists) {
            SCOPED_TRACE(l.list->objectName().toStdString() + (twice ? " double" : " single"));
            const int selected = listIndex(l.list);
            ASSERT_GE(selected, 0);
            const QRect last = l.list->visualItemRect(l.list->item(l.list->count() - 1));
            const QPoint below(last.center().x(), last.bottom() + 4);
            ASSERT_LT(below.y(), l.list->viewport()->height()) << "no empty part to click";
            if (twice)
                QTest::mouseDClick(l.list->viewport(), Qt::LeftButton, {}, below);
            else
                QTest::mouseClick(l.list->viewport(), Qt::LeftButton, {}, below);
            EXPECT_EQ(listIndex(l.list), selected);
            EXPECT_TRUE(l.list->item(selected)->isSelected());
            EXPECT_EQ(view_->focusWidget(), l.list);  // the click still takes the focus
        }
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(gridRow(p.gridOutput, 1), results);

    // An entry is still chosen by a click as before.
    QTest::mouseClick(p.lstCutter->viewport(), Qt::LeftButton, {},
                      p.lstCutter->visualItemRect(p.lstCutter->item(0)).center());
    EXPECT_EQ(listIndex(p.lstCutter), 0);
    EXPECT_EQ(runs[QStringLiteral("lstCutter")], 1);
}

}  // namespace
}  // namespace marlevo
