// The thread page on a real X server with the insert of ten grades, reached by clicks as a person
// reaches it: the grade grid shows both of its columns without a horizontal scroll bar, and the
// page, its data listing and its NC program are screenshotted (screenshots/) in both languages
// and under a German locale.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "captionfit.h"
#include "clicks.h"
#include "grid.h"
#include "listselect.h"
#include "modal.h"
#include "tabcontrol.h"
#include "thr_listwindows.h"
#include "thr_pageThread.h"
#include "thrmethod.h"
#include "x11_fixture.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

struct Look {
    const char* language;
    bool germanLocale;
};

class X11ThreadPage : public X11Test, public ::testing::WithParamInterface<Look> {
protected:
    void TearDown() override {
        QLocale::setDefault(locale_);
        X11Test::TearDown();
    }

    QString name(const char* what) const {
        return QStringLiteral("%1/%2_%3%4.png")
            .arg(screenshotDir(), QLatin1String(what), QLatin1String(GetParam().language),
                 GetParam().germanLocale ? QStringLiteral("_de_DE") : QString());
    }

    // Saves the modal window of type W once it is open, then closes it by its close button.
    template <typename W>
    void shootWhenOpen(const char* what) {
        test::answerModal<W>([this, what](W& w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
            QTest::qWait(200);
            EXPECT_TRUE(screenshot(w).save(name(what)));
            EXPECT_EQ(clippedCaptions(&w), QStringList());
            click(w.form().cmdThrPrint);
        });
    }

    const QLocale locale_;
};

int indexOf(const QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

TEST_P(X11ThreadPage, TheTenGradesShowWholeAndThePlansWindowsAreShot) {
    if (GetParam().germanLocale)
        QLocale::setDefault(QLocale(QStringLiteral("de_DE.UTF-8")));
    start(QString::fromLatin1(GetParam().language));
    mi_frmMain& w = frmMain();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTabBar* tabs = w.tabMarlevo()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    ASSERT_EQ(w.tabMarlevo()->currentIndex(), 3);

    Ui::thr_pageThread& p = *w.thread().ui;
    answerMethodWithIsoMetric();
    click(p.cmdThread);
    clickRow(p.lstThreadCutter, indexOf(p.lstThreadCutter, QStringLiteral("16")));
    clickRow(p.lstThreadInsert, indexOf(p.lstThreadInsert, QStringLiteral("TI16-E150")));
    Grid* grades = p.flxThreadSort;
    ASSERT_EQ(grades->rows(), 1 + 10);
    clickCell(grades, 1, 0);
    p.txtDiameter->setText(QStringLiteral("19,5").replace(u',', QLocale().decimalPoint()));
    QTest::keyClick(p.txtDiameter, Qt::Key_Return);
    QTest::qWait(200);
    ASSERT_EQ(ui().messageTexts(), QStringList());

    QTableWidget* table = grades->table();
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    const int right = table->columnViewportPosition(1) + table->columnWidth(1);
    EXPECT_LE(right, table->viewport()->width());
    EXPECT_GE(table->columnWidth(1), table->fontMetrics().horizontalAdvance(u'x'));
    EXPECT_EQ(clippedCaptions(&w), QStringList());
    EXPECT_TRUE(screenshot(w).save(name("thr_page")));

    // Group 16 marks GV21 and GV31 unsuitable: the red marks show beside the grades.
    selectListEntry(p.lstMatGroup, p.lstMatGroup->findText(QStringLiteral("16")));
    QTest::qWait(200);
    EXPECT_EQ(grades->textMatrix(1, 1), QStringLiteral("x"));
    EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(screenshot(w).save(name("thr_page_marks")));
    selectListEntry(p.lstMatGroup, p.lstMatGroup->findText(QStringLiteral("1")));
    clickCell(grades, 1, 0);
    ASSERT_EQ(ui().messageTexts(), QStringList());

    shootWhenOpen<thr_frmData>("thr_data");
    click(p.cmdThrPrint);
    test::answerModal<thr_frmpreNC>([this](thr_frmpreNC& length) {
        QTest::keyClicks(length.form().txtLength,
                         QStringLiteral("25,5").replace(u',', QLocale().decimalPoint()));
        shootWhenOpen<thr_frmNcProgram>("thr_nc");
        click(length.form().Command1);
    });
    click(p.cmdProgram);
    EXPECT_EQ(ui().messageTexts(), QStringList());

    // Back from another page: the lists and the grade stay, the plan has gone with its object.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    QTest::qWait(200);
    EXPECT_EQ(p.gridThrOutput->textMatrix(1, 1), QString());
    EXPECT_TRUE(screenshot(w).save(name("thr_page_reentered")));
}

INSTANTIATE_TEST_SUITE_P(Looks, X11ThreadPage,
                         ::testing::Values(Look{"83", false}, Look{"44", false}, Look{"44", true}));

}  // namespace
