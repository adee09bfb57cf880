// The dialogs that the page screenshots do not open, and the message boxes, on a real X server in
// both languages of the demo catalogue: each shown with its screenshot, every caption whole, one
// face throughout, and a title bar with a close button only.
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include "../support/clicks.h"
#include "captionfit.h"
#include "gen_frmReport.h"
#include "mi_frmCountry.h"
#include "mi_frmMatGroup.h"
#include "mi_frmMatGroupAdd.h"
#include "mi_frmMatSearch.h"
#include "pagesupport.h"
#include "qtuserinterface.h"
#include "thr_frmSelectMethod.h"
#include "thr_frmWarnings.h"
#include "thr_listwindows.h"
#include "x11_fixture.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class X11DialogCaptions : public X11Test, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        X11Test::SetUp();
        if (IsSkipped())
            return;
        start(language());
        frmMain().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    }

    QString language() const { return QString::fromLatin1(GetParam()); }

    template <class Dialog>
    void expectFits(const QString& name) {
        Dialog dialog(&frmMain());
        expectWindowFits(dialog, name, language());
    }
};

TEST_P(X11DialogCaptions, TheFrameAndMaterialDialogsFit) {
    expectFits<mi_frmCountry>(QStringLiteral("language"));
    expectFits<gen_frmReport>(QStringLiteral("report"));
    expectFits<mi_frmMatGroup>(QStringLiteral("matgroup"));
    expectFits<mi_frmMatSearch>(QStringLiteral("matsearch"));
    expectFits<mi_frmMatGroupAdd>(QStringLiteral("matgroupadd"));
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

TEST_P(X11DialogCaptions, TheThreadDialogsFit) {
    {
        // The method dialog with its three frames, as a thread type shows them.
        thr_frmSelectMethod method(&frmMain());
        method.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&method));  // placed where it opens
        click(method.form().optIsoMetric);
        expectWindowFits(method, QStringLiteral("thr_method"), language());
    }
    const ThrListingActions listing{
        [](QListWidget* list) { list->addItem(QStringLiteral("M16 x 1.5")); }, [] {}};
    {
        thr_frmData data(&frmMain(), listing);
        expectWindowFits(data, QStringLiteral("thr_data"), language());
    }
    {
        thr_frmNcProgram nc(&frmMain(), listing);
        expectWindowFits(nc, QStringLiteral("thr_nc"), language());
    }
    {
        double length = 20;
        bool high = false;
        bool low = false;
        thr_frmpreNC length_(&frmMain(), ThrNcChoice{&length, &high, &low});
        expectWindowFits(length_, QStringLiteral("thr_prenc"), language());
    }
    thr_frmWarnings warnings(&frmMain());
    warnings.setWarnings(QStringList{text(11037)});
    expectWindowFits(warnings, QStringLiteral("thr_warnings"), language());
}

// The narrowest boxes: a short text under the program's title and under the longest caption the
// program gives a box, each kind of box the program shows.
TEST_P(X11DialogCaptions, TheMessageBoxesShowTheirTitleWhole) {
    struct Case {
        const char* name;
        MsgIcon icon;
        QMessageBox::StandardButtons buttons;
        QString caption;
    };
    const Case cases[] = {
        {"msg_plain", MsgIcon::None, QMessageBox::Ok, {}},
        {"msg_info", MsgIcon::Information, QMessageBox::Ok, {}},
        {"msg_question", MsgIcon::Question, QMessageBox::Yes | QMessageBox::No, {}},
        {"msg_renumber", MsgIcon::Critical, QMessageBox::Yes | QMessageBox::No,
         QStringLiteral("Marlevo 99 -> Brixtel")},
    };
    for (const Case& c : cases) {
        const auto box =
            makeMessageBox(QStringLiteral("0"), c.icon, c.caption, c.buttons, &frmMain());
        expectWindowFits(*box, QLatin1String(c.name), language());
    }
    const auto prompt = makeInputBox(text(11038), text(11040), {}, &frmMain());
    expectWindowFits(*prompt, QStringLiteral("msg_input"), language());
}

INSTANTIATE_TEST_SUITE_P(Languages, X11DialogCaptions, ::testing::Values("83", "44"));

}  // namespace
