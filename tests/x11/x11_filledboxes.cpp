// The boxes the program fills read from their first character, on every page and dialog, also
// where the text is wider than its box; the widest values the demo catalogue gives (the thread
// page's cutting speed 118.75 m/min) show whole; a box the user types into keeps the typed text
// and cursor.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../support/clicks.h"
#include "../support/pagereaders.h"
#include "../support/thrmethod.h"
#include "captionfit.h"
#include "dr_pageDrilling.h"
#include "drilling.h"
#include "grid.h"
#include "listselect.h"
#include "mi_frmCircInterpol.h"
#include "mi_frmDepth.h"
#include "mi_frmEasy.h"
#include "mi_frmMatGroupAdd.h"
#include "mi_frmSurface.h"
#include "mi_frmTeeth.h"
#include "mi_frmWidth.h"
#include "mi_frmhm.h"
#include "mi_pageMilling.h"
#include "milling.h"
#include "tabcontrol.h"
#include "thr_frmSelectMethod.h"
#include "thr_pageThread.h"
#include "tu_frmDiameter.h"
#include "tu_frmEasy.h"
#include "tu_frmSurface.h"
#include "tu_pageTurning.h"
#include "turning.h"
#include "x11_fixture.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

// Whether the box's text is wider than the room it has for it.
bool widerThanBox(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    const QRect room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return QFontMetrics(box->font()).horizontalAdvance(box->text()) > room.width();
}

// The visible boxes of the window that the program filled (not typed into, not in the user's
// hands) for which `bad` holds, as "name: text | ...".
std::string filledBoxes(const QWidget* window, bool (*bad)(const QLineEdit*)) {
    QCoreApplication::processEvents();  // drawn, as the person sees the window
    QStringList out;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisible() || box->text().isEmpty() || box->isModified() || box->hasFocus())
            continue;
        if (bad(box))
            out << box->objectName() + QStringLiteral(": ") + box->text();
    }
    return out.join(QStringLiteral(" | ")).toStdString();
}

// The filled boxes that do not show their text from its first character.
std::string boxesNotFromTheStart(const QWidget* window) {
    return filledBoxes(window, [](const QLineEdit* box) { return box->cursorPosition() != 0; });
}

// The filled boxes too narrow for their whole text: a cut unit or digit misreads as well.
std::string boxesNotWhole(const QWidget* window) {
    return filledBoxes(window, widerThanBox);
}

class X11FilledBoxes : public X11Test, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped())
            return;
        start(QString::fromLatin1(GetParam()));
        frmMain().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    }

    // The page shown with the operation's lists filled, as the picker leaves it.
    static void enterPage(int page, long operation) {
        struct Procedures {
            void (*operation)(long);
            void (*firstList)(long);
        };
        static const Procedures kPages[] = {{MiUpdateOperation, MiUpdateLstCutter},
                                            {TuUpdateOperation, TuUpdateLstHolder},
                                            {DrUpdateOperation, DrUpdateLstDrill}};
        frmMain().tabMarlevo()->setCurrentIndex(page);
        glOperationID = operation;
        kPages[page].operation(glOperationID);
        kPages[page].firstList(glOperationID);
    }

    // Every entry of the list clicked in turn, with `then` after each click.
    static void clickEach(QListWidget* list, const std::function<void()>& then) {
        for (int row = 0; row < list->count(); ++row) {
            SCOPED_TRACE(list->item(row)->text().toStdString());
            clickRow(list, row);
            then();
        }
    }

    void expectFromTheStart(const QWidget* window) {
        EXPECT_EQ(boxesNotFromTheStart(window), "");
        EXPECT_EQ(boxesNotWhole(window), "");
    }
};

TEST_P(X11FilledBoxes, TheThreadSpeedsReadFromTheirFirstDigit) {
    mi_frmMain& w = frmMain();
    w.tabMarlevo()->setCurrentIndex(3);
    Ui::thr_pageThread& p = *w.thread().ui;
    answerMethodWithIsoMetric();
    click(p.cmdThread);
    selectListEntry(p.lstMatGroup, p.lstMatGroup->findText(QStringLiteral("4")));
    clickRow(p.lstThreadCutter, entries(p.lstThreadCutter).indexOf(QStringLiteral("16")));
    clickRow(p.lstThreadInsert, entries(p.lstThreadInsert).indexOf(QStringLiteral("TI16-E150")));
    QStringList speeds;
    for (const char* grade : {"GV21", "GV41", "GV51"}) {
        SCOPED_TRACE(grade);
        const int row = column(p.flxThreadSort, 0).indexOf(QLatin1String(grade));
        ASSERT_GT(row, 0);
        clickCell(p.flxThreadSort, row, 0);
        QTest::qWait(50);
        speeds << p.txtSpeed->text();
        EXPECT_EQ(boxesNotFromTheStart(&w), "");
        EXPECT_EQ(boxesNotWhole(&w), "");
        screenshot(w).save(
            QStringLiteral("%1/thread_%2_%3.png")
                .arg(screenshotDir(), QLatin1String(grade), QLatin1String(GetParam())));
    }
    // The same grade again writes the same texts, which moves Qt's cursor without a change.
    clickCell(p.flxThreadSort, p.flxThreadSort->row(), 0);
    QTest::qWait(50);
    EXPECT_EQ(boxesNotFromTheStart(&w), "");
    EXPECT_TRUE(speeds.join(u'|').contains(QStringLiteral("118.75")))
        << speeds.join(u'|').toStdString();

    // A box narrower than its text still shows the first digit, not the end.
    const QRect designed = p.txtSpeed->geometry();
    p.txtSpeed->setGeometry(designed.adjusted(0, 0, -designed.width() / 2, 0));
    p.txtSpeed->setText(QStringLiteral("118.75 m/min"));
    ASSERT_TRUE(widerThanBox(p.txtSpeed));
    EXPECT_EQ(boxesNotFromTheStart(&w), "");
    p.txtSpeed->setGeometry(designed);
}

TEST_P(X11FilledBoxes, TheMillingTurningAndDrillingBoxesReadFromTheirStart) {
    mi_frmMain& w = frmMain();
    enterPage(0, 345);
    // Some of the demo's bodies end their chain with a message; their boxes count all the same.
    Ui::mi_pageMilling& m = *w.milling().ui;
    clickEach(m.lstCutter, [&] { clickEach(m.lstDiameter, [&] { expectFromTheStart(&w); }); });

    enterPage(1, 411);
    Ui::tu_pageTurning& t = *w.turning().ui;
    clickEach(t.tu_lstHolder,
              [&] { clickEach(t.tu_lstDimension, [&] { expectFromTheStart(&w); }); });

    enterPage(2, 511);
    clickEach(w.drilling().ui->dr_lstDrill, [&] { expectFromTheStart(&w); });
}

template <class Dialog>
void expectDialogFromTheStart(QWidget* over) {
    Dialog dialog(over);
    SCOPED_TRACE(dialog.objectName().toStdString());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(boxesNotFromTheStart(&dialog), "");
    EXPECT_EQ(boxesNotWhole(&dialog), "");
}

TEST_P(X11FilledBoxes, TheDialogsBoxesReadFromTheirStart) {
    mi_frmMain& w = frmMain();
    enterPage(0, 361);
    expectDialogFromTheStart<mi_frmTeeth>(&w);
    expectDialogFromTheStart<mi_frmDepth>(&w);
    expectDialogFromTheStart<mi_frmWidth>(&w);
    expectDialogFromTheStart<mi_frmCircInterpol>(&w);
    expectDialogFromTheStart<mi_frmSurface>(&w);
    expectDialogFromTheStart<mi_frmEasy>(&w);
    expectDialogFromTheStart<mi_frmhm>(&w);
    expectDialogFromTheStart<mi_frmMatGroupAdd>(&w);
    enterPage(1, 411);
    expectDialogFromTheStart<tu_frmEasy>(&w);
    expectDialogFromTheStart<tu_frmSurface>(&w);
    expectDialogFromTheStart<tu_frmDiameter>(&w);
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

// Typing is the user's: a typed text keeps its cursor where the keys left it, also after the
// focus leaves the box and the page calculates.
TEST_P(X11FilledBoxes, ATypedBoxStaysAsTyped) {
    mi_frmMain& w = frmMain();
    enterPage(1, 411);
    QLineEdit* box = w.turning().ui->tu_txtDiameter;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("123456789.123456789"));
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_5);
    EXPECT_EQ(box->text(), QStringLiteral("123456789.1234567589"));
    EXPECT_EQ(box->cursorPosition(), 18);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(box->text(), QStringLiteral("123456789.1234567589"));
    EXPECT_EQ(box->cursorPosition(), 18);
}

INSTANTIATE_TEST_SUITE_P(Languages, X11FilledBoxes, ::testing::Values("83", "44"));

}  // namespace
