// Clicks into the empty part of a list, below its last entry, with a person's mouse: every list
// keeps its selection, also one without a click handler (made by a test, or the drilling page's
// centre grade list) and one made after the start; what Print writes is the highlighted entry.
// A Ctrl+click or Ctrl+Space on the chosen entry keeps it too (the language dialog, the drill
// list, a grade list).
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "../support/clicks.h"
#include "../support/reportfile.h"
#include "dr_pageDrilling.h"
#include "drilling.h"
#include "grid.h"
#include "gui_fixture.h"
#include "listselect.h"
#include "mi_frmCountry.h"
#include "settings.h"
#include "tabcontrol.h"
#include "texts.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

// A point of the list's viewport below its last entry; fails the test when the list has no
// empty part.
QPoint belowLastEntry(const QListWidget* list) {
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    const QPoint below(last.center().x(), last.bottom() + 4);
    EXPECT_LT(below.y(), list->viewport()->height()) << "no empty part to click";
    return below;
}

enum class Press { Single, Double };

struct EmptyPartClick {
    Qt::MouseButton button;
    Press press;
    const char* name;
};

const EmptyPartClick kEmptyPartClicks[] = {
    {Qt::LeftButton, Press::Single, "left"},
    {Qt::LeftButton, Press::Double, "left double"},
    {Qt::RightButton, Press::Single, "right"},
    {Qt::MiddleButton, Press::Single, "middle"},
    {Qt::RightButton, Press::Double, "right double"},
};

void clickBelowLastEntry(QListWidget* list, const EmptyPartClick& c) {
    const QPoint below = belowLastEntry(list);
    if (c.press == Press::Double)
        QTest::mouseDClick(list->viewport(), c.button, {}, below);
    else
        QTest::mouseClick(list->viewport(), c.button, {}, below);
}

// The entry shown highlighted, as the person sees it: current and selected.
void expectHighlighted(const QListWidget* list, int row) {
    EXPECT_EQ(listIndex(list), row);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(list->item(row)->isSelected());
    EXPECT_EQ(list->selectedItems().size(), 1);
}

TEST(EmptyPartOfAList, KeepsTheSelectionOfAListWithoutAClickHandler) {
    QWidget form;
    auto* other = new QListWidget(&form);
    auto* list = new QListWidget(&form);
    other->setGeometry(0, 0, 100, 120);
    list->setGeometry(110, 0, 100, 120);
    for (const char* text : {"GV61", "T71K"}) addListEntry(list, QString::fromLatin1(text));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    clickRow(list, 1);
    expectHighlighted(list, 1);
    for (const EmptyPartClick& c : kEmptyPartClicks) {
        SCOPED_TRACE(c.name);
        other->setFocus();
        clickBelowLastEntry(list, c);
        expectHighlighted(list, 1);
        EXPECT_TRUE(list->hasFocus());  // the click still takes the focus
    }
    // An entry is chosen by a click as before, also right after a click below the entries.
    clickRow(list, 0);
    expectHighlighted(list, 0);
}

class CentreGradeList : public MainWindowTest {};

// The drilling page's centre grade list has no click action: a click below its grades keeps
// the one highlighted, and the report names that grade.
TEST_F(CentreGradeList, AClickBelowTheGradesKeepsTheHighlightAndPrintNamesIt) {
    start();
    mi_frmMain& w = frmMain();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.tabMarlevo()->setCurrentIndex(2);
    glOperationID = 511;  // insert drills: centre grades GV61 and T71K
    DrUpdateOperation(glOperationID);
    DrUpdateLstDrill(glOperationID);
    Ui::dr_pageDrilling& p = *w.drilling().ui;
    ASSERT_EQ(p.dr_lstCSort->count(), 2);
    clickRow(p.dr_lstCSort, 1);
    expectHighlighted(p.dr_lstCSort, 1);
    ASSERT_EQ(p.dr_lstCSort->item(1)->text(), QStringLiteral("T71K"));
    ui().messages.clear();

    for (const EmptyPartClick& c : kEmptyPartClicks) {
        SCOPED_TRACE(c.name);
        clickBelowLastEntry(p.dr_lstCSort, c);
        expectHighlighted(p.dr_lstCSort, 1);
    }
    EXPECT_EQ(ui().messageTexts(), QStringList());

    const QString centre =
        GetText(3005).toString() + u'|' + listText(p.dr_lstCentre) + QStringLiteral(", T71K");
    EXPECT_TRUE(printToReportFile(w.cmdPrint(2)).contains(centre)) << centre.toStdString();
}

// What Qt does with Ctrl on the chosen entry of a list: it would deselect it.
struct CtrlOnTheChoice {
    const char* name;
    std::function<void(QListWidget*, int row)> act;
};

QPoint centreOf(const QListWidget* list, int row) {
    return list->visualItemRect(list->item(row)).center();
}

const CtrlOnTheChoice kCtrlOnTheChoice[] = {
    {"Ctrl+click",
     [](QListWidget* list, int row) {
         QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                           centreOf(list, row));
     }},
    {"Ctrl+double click",
     [](QListWidget* list, int row) {
         QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                            centreOf(list, row));
     }},
    {"Ctrl+Space",
     [](QListWidget* list, int) {
         list->setFocus();
         QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
     }},
};

void ctrlOnTheChoiceKeepsIt(QListWidget* list, int row) {
    for (const CtrlOnTheChoice& c : kCtrlOnTheChoice) {
        SCOPED_TRACE(c.name);
        c.act(list, row);
        expectHighlighted(list, row);
    }
}

class ListChoiceUnderCtrl : public MainWindowTest {};

// Ctrl+click and Ctrl+Space on "Deutsch", then OK and Yes: German is saved.
TEST_F(ListChoiceUnderCtrl, TheLanguageDialogSavesTheChosenLanguage) {
    start();
    ui().onEnd = ScriptedUi::OnEnd::Record;
    ui().answers = {Answer::Yes};
    mi_frmCountry dialog(&frmMain());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstCountry"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->item(1)->text(), QStringLiteral("Deutsch"));
    clickRow(list, 1);
    ctrlOnTheChoiceKeepsIt(list, 1);
    click(dialog.findChild<QPushButton*>(QStringLiteral("Command1")));
    EXPECT_TRUE(ui().ended());
    EXPECT_EQ(GetSetting(QStringLiteral("Language")), QStringLiteral("44"));
}

// The drill list keeps its drill and the page its inserts and figures, with no message; the
// centre grade list keeps its grade, and Print names it.
TEST_F(ListChoiceUnderCtrl, TheDrillListAndAGradeListKeepTheirChoice) {
    start();
    mi_frmMain& w = frmMain();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    runOperation(2, 511);  // insert drills
    Ui::dr_pageDrilling& p = *w.drilling().ui;
    clickRow(p.dr_lstDrill, 0);
    ASSERT_GT(p.dr_lstCentre->count(), 0);
    ASSERT_GT(p.dr_gridOutput->rows(), 1);
    ui().messages.clear();
    const QString drill = listText(p.dr_lstDrill);
    const QString result = p.dr_gridOutput->textMatrix(1, 0);

    ctrlOnTheChoiceKeepsIt(p.dr_lstDrill, 0);
    EXPECT_EQ(ui().messageTexts(), QStringList());
    EXPECT_EQ(listText(p.dr_lstDrill), drill);
    EXPECT_GT(p.dr_lstCentre->count(), 0);
    EXPECT_EQ(p.dr_gridOutput->textMatrix(1, 0), result);

    ASSERT_EQ(p.dr_lstCSort->count(), 2);
    clickRow(p.dr_lstCSort, 1);
    ASSERT_EQ(p.dr_lstCSort->item(1)->text(), QStringLiteral("T71K"));
    ctrlOnTheChoiceKeepsIt(p.dr_lstCSort, 1);
    EXPECT_EQ(ui().messageTexts(), QStringList());
    const QString centre =
        GetText(3005).toString() + u'|' + listText(p.dr_lstCentre) + QStringLiteral(", T71K");
    EXPECT_TRUE(printToReportFile(w.cmdPrint(2)).contains(centre)) << centre.toStdString();
}

}  // namespace
