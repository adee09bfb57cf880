// Enter in a parameter box of a page that a step of its chain emptied: nothing is chosen, so the
// page does what it does without any tool, and no run-time error box with a row of zeros shows.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "clicks.h"
#include "dr_pageDrilling.h"
#include "grid.h"
#include "gui_fixture.h"
#include "listselect.h"
#include "mi_pageMilling.h"
#include "pagereaders.h"
#include "tabcontrol.h"
#include "tu_pageTurning.h"

namespace marlevo {
namespace {

using test::txt;

constexpr long kFaceMilling = 345;  // K212.08, K372.10
constexpr int kK37210 = 1;          // its second family
constexpr int kBodyWithoutMatch = 3;
constexpr long kTurningRoughing = 411;
constexpr int kDimensionWithoutMatch = 5;
constexpr long kDrillingInserts = 511;
constexpr int kDrillWithoutMatch = 1;  // DX60-180

class EmptiedPageTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        frmMain().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    }
};

TEST_F(EmptiedPageTest, EnterOnAPageWithNothingChosenShowsNothing) {
    auto& m = *frmMain().milling().ui;
    auto& t = *frmMain().turning().ui;
    auto& d = *frmMain().drilling().ui;
    const struct {
        const char* what;
        int page;
        long operation;
        std::function<void()> empty;  // the chain step that ends without a tool
        std::vector<QLineEdit*> boxes;
        Grid* results;
        QPlainTextEdit* status;
    } cases[] = {
        {"milling: a body without a match code",
         0,
         kFaceMilling,
         [&m] {
             test::clickRow(m.lstCutter, kK37210);
             test::clickRow(m.lstDiameter, kBodyWithoutMatch);
         },
         {m.txtap, m.txtae, m.txtK, m.txtRelSpeed},
         m.gridOutput,
         m.txtStatus},
        {"turning: a dimension without a match code",
         1,
         kTurningRoughing,
         [&t] { test::clickRow(t.tu_lstDimension, kDimensionWithoutMatch); },
         {t.tu_txtap, t.tu_txtDiameter, t.tu_txtRelFeed},
         t.tu_gridOutput,
         t.tu_txtStatus},
        {"drilling: a drill without a match code",
         2,
         kDrillingInserts,
         [&d] { test::clickRow(d.dr_lstDrill, kDrillWithoutMatch); },
         {d.dr_txtRelSpeed, d.dr_txtRelFeed},
         d.dr_gridOutput,
         d.dr_txtStatus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        runOperation(c.page, c.operation);
        ASSERT_GT(c.results->rows(), 1);
        ASSERT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();
        c.empty();
        EXPECT_EQ(ui().messageTexts(), QStringList{txt(107)});
        ui().messages.clear();
        ASSERT_EQ(c.results->rows(), 1);
        for (QLineEdit* box : c.boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(ui().messageTexts(), QStringList());
            ui().messages.clear();
            EXPECT_EQ(c.results->rows(), 1);
            EXPECT_EQ(c.status->toPlainText(), QString());
        }
    }
    // The milling page keeps the captions of the run it never made empty.
    EXPECT_EQ(m.txtwe->text(), QString());
    EXPECT_EQ(m.txtWorkingDia->text(), QString());
}

}  // namespace
}  // namespace marlevo
