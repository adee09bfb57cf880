// A box the person works in keeps its cursor when the focus goes elsewhere and comes back: to
// another window and back through the window manager, or to the box's context menu and back. A
// text wider than the box still shows its first characters afterwards.
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "captionfit.h"
#include "mi_pageMilling.h"
#include "tabcontrol.h"
#include "x11_fixture.h"
#include "xclick.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class X11BoxCursor : public X11Test {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped())
            return;
        start();
        mi_frmMain& w = frmMain();
        w.tabMarlevo()->setCurrentIndex(0);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(activate(&w));
        box_ = w.milling().ui->txtap;
        ASSERT_TRUE(box_->isVisible() && box_->isEnabled());
        box_->setText(QStringLiteral("118.75 m/min 118.75 m/min 118.75 m/min"));
        ASSERT_GT(QFontMetrics(box_->font()).horizontalAdvance(box_->text()), box_->width());
        // The person clicks into the box at its first character.
        const QPoint at = box_->mapToGlobal(QPoint(3, box_->height() / 2));
        ASSERT_TRUE(xClickAt(at.x(), at.y()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return box_->hasFocus(); }, 10000));
        QTest::qWait(100);
        ASSERT_EQ(box_->cursorPosition(), 0);
    }

    // Activates the window through the window manager; true once Qt has it active.
    static bool activate(QWidget* window) {
        return xActivateWindow(window->winId()) &&
               QTest::qWaitFor([&] { return window->isActiveWindow(); }, 10000);
    }

    // The box has the focus, its cursor where the click put it and its first characters shown.
    void expectAsTheClickLeftIt() {
        EXPECT_TRUE(box_->hasFocus());
        EXPECT_EQ(box_->cursorPosition(), 0);
        EXPECT_LT(box_->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), box_->width() / 4);
        EXPECT_FALSE(box_->isModified());
    }

    QLineEdit* box_ = nullptr;
};

TEST_F(X11BoxCursor, AnotherWindowAndBackKeepsTheStartShown) {
    QWidget other;
    other.setWindowTitle(QStringLiteral("Other program"));
    other.resize(240, 120);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(activate(&other));
        ASSERT_TRUE(activate(&frmMain()));
        QTest::qWait(100);  // the focus events of the activation are handled
        expectAsTheClickLeftIt();
    }
    screenshot(frmMain()).save(screenshotDir() + QStringLiteral("/boxcursor_window_switch.png"));
}

TEST_F(X11BoxCursor, TheContextMenuAndBackKeepsTheStartShown) {
    const QPoint at = box_->mapToGlobal(QPoint(box_->width() / 2, box_->height() / 2));
    ASSERT_TRUE(xClickAt(at.x(), at.y(), 3));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 10000));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, 10000));
    QTest::qWait(100);
    expectAsTheClickLeftIt();
}

}  // namespace
