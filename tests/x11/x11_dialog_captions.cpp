// The dialogs that the page screenshots do not open, and the message boxes, on a real X server in
// both languages of the demo catalogue (German under a German locale): each dialog in each state
// it can take (details shown, a button revealed, another thread type, each material group's
// materials) shown with its screenshot, every caption and cell whole, one face throughout, and a
// title bar with a close button only.
#include <QComboBox>
#include <QFrame>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "../support/clicks.h"
#include "captionfit.h"
#include "gen_frmAbout.h"
#include "gen_frmReport.h"
#include "grid.h"
#include "listselect.h"
#include "mi_frmCountry.h"
#include "mi_frmMatGroup.h"
#include "mi_frmMatGroupAdd.h"
#include "mi_frmMatSearch.h"
#include "pagesupport.h"
#include "qtuserinterface.h"
#include "settings.h"
#include "thr_frmSelectMethod.h"
#include "thr_frmWarnings.h"
#include "thr_listwindows.h"
#include "x11_fixture.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class X11DialogCaptions : public X11LanguageTest {
protected:
    template <class Dialog>
    void expectFits(const QString& name) {
        Dialog dialog(&frmMain());
        expectWindowFits(dialog, name, language());
    }

    template <class Control>
    static Control* control(const QWidget& window, const char* name) {
        auto* found = window.findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_P(X11DialogCaptions, TheFrameDialogsFit) {
    expectFits<mi_frmCountry>(QStringLiteral("language"));
    expectFits<gen_frmReport>(QStringLiteral("report"));
    // The about box without a host command (its host button hidden).
    gsHostMode.clear();
    expectFits<gen_frmAbout>(QStringLiteral("about_nohost"));
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

// Every group's materials, the access box and the revealed own-group button.
TEST_P(X11DialogCaptions, TheMaterialGroupDialogFitsInEachState) {
    SaveSetting(QStringLiteral("GroupAccessCode"), QStringLiteral("ZX81"));
    mi_frmMatGroup dialog(&frmMain());
    expectWindowFits(dialog, QStringLiteral("matgroup"), language());

    Grid* groups = dialog.gridMatGroup();
    ASSERT_GT(groups->rows(), 20);
    for (int row = 1; row < groups->rows(); ++row) {
        const QString group = groups->textMatrix(row, 0);
        SCOPED_TRACE(group.toStdString());
        groups->table()->scrollToItem(groups->table()->item(row - 1, 1));
        clickCell(groups, row, 1);
        ASSERT_EQ(groups->row(), row);
        expectWindowFits(dialog, QStringLiteral("matgroup_group") + group, language());
    }

    QTest::mouseDClick(control<QFrame>(dialog, "Frame1"), Qt::LeftButton);
    auto* access = control<QLineEdit>(dialog, "Text1");
    ASSERT_TRUE(access->isVisible());
    expectWindowFits(dialog, QStringLiteral("matgroup_access"), language());
    QTest::keyClicks(access, QStringLiteral("zx81"));
    QTest::keyClick(access, Qt::Key_Return);
    ASSERT_TRUE(control<QPushButton>(dialog, "Command4")->isVisible());
    expectWindowFits(dialog, QStringLiteral("matgroup_owngroup"), language());
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

// The designations of each of the nine systems, and an entry of a shared designation.
TEST_P(X11DialogCaptions, TheMaterialSearchFitsForEachSystem) {
    mi_frmMatSearch dialog(&frmMain());
    auto* systems = control<QComboBox>(dialog, "MatStandard");
    ASSERT_EQ(systems->count(), 9);
    for (int i = 0; i < systems->count(); ++i) {
        selectListEntry(systems, i);
        expectWindowFits(dialog, QStringLiteral("matsearch_") + systems->itemText(i), language());
    }
    // An entry of a designation that two materials share, with the material's names.
    selectListEntry(systems, systems->findText(QStringLiteral("UNS")));
    auto* designations = control<QComboBox>(dialog, "Matdet");
    const int shared = designations->findText(QStringLiteral("G10450 (1.1191, C45E)"));
    ASSERT_GE(shared, 0);
    selectListEntry(designations, shared);
    expectWindowFits(dialog, QStringLiteral("matsearch_shared"), language());
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

// As it opens (the name box alone) and once a name shows the base list and the speeds.
TEST_P(X11DialogCaptions, TheOwnGroupDialogFitsWithItsDetailsShown) {
    mi_frmMatGroupAdd dialog(&frmMain());
    ASSERT_FALSE(dialog.detailSetShown());
    expectWindowFits(dialog, QStringLiteral("matgroupadd"), language());

    auto* name = control<QLineEdit>(dialog, "TxtNewMat");
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("WWWWWW"));  // the widest name the box takes
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(dialog.detailSetShown());
    expectWindowFits(dialog, QStringLiteral("matgroupadd_details"), language());
    EXPECT_EQ(ui().messageTexts(), QStringList());
}

// The method dialog as it opens (the thread types), with each thread type's title and method
// frames, with each hand the side, feed and tool options give, and back at the types.
TEST_P(X11DialogCaptions, TheThreadMethodDialogFitsInEachState) {
    thr_frmSelectMethod method(&frmMain());
    method.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&method));  // placed where it opens
    expectWindowFits(method, QStringLiteral("thr_method_types"), language());

    Ui::thr_frmSelectMethod& form = method.form();
    QList<QRadioButton*> types;
    for (QRadioButton* type : form.fraThreadChoice->findChildren<QRadioButton*>()) {
        if (type->isVisible())
            types << type;
    }
    ASSERT_GE(types.size(), 6);
    for (QRadioButton* type : types) {
        SCOPED_TRACE(type->objectName().toStdString());
        click(type);
        ASSERT_TRUE(form.fraThread->isVisible());
        expectWindowFits(method, QStringLiteral("thr_method_") + type->objectName(), language());
        click(form.cmdBack);
        ASSERT_TRUE(form.fraThreadChoice->isVisible());
    }

    click(form.optIsoMetric);
    for (QRadioButton* side : {form.optExternal, form.optInternal}) {
        for (QRadioButton* feed : {form.optNormal, form.optReverse}) {
            for (QRadioButton* hand : {form.optRight, form.optLeft}) {
                click(side);
                click(feed);
                click(hand);
                const QString state = side->objectName() + feed->objectName() + hand->objectName();
                SCOPED_TRACE(state.toStdString());
                expectWindowFits(method, QStringLiteral("thr_method_") + state, language());
            }
        }
    }
    click(form.cmdBack);
    expectWindowFits(method, QStringLiteral("thr_method_back"), language());
}

TEST_P(X11DialogCaptions, TheThreadListingDialogsFit) {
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
        click(length_.form().optThrToolpositionHigh);
        expectWindowFits(length_, QStringLiteral("thr_prenc_high"), language());
    }
    // The warnings with their detail box shown and hidden again.
    thr_frmWarnings warnings(&frmMain());
    warnings.setWarnings(QStringList{text(11037)});
    warnings.setDetail(text(11037));
    expectWindowFits(warnings, QStringLiteral("thr_warnings"), language());
    click(warnings.cmdMore());
    ASSERT_TRUE(warnings.txtDetail()->isVisible());
    expectWindowFits(warnings, QStringLiteral("thr_warnings_more"), language());
    click(warnings.cmdMore());
    expectWindowFits(warnings, QStringLiteral("thr_warnings_less"), language());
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
