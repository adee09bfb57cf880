// The material-group dialog: its group and material grids from the catalogue, the page's group
// preselected, the host's material preselected in "CutData" mode, OK and Cancel, a group list
// that ends early, and the hidden access box that reveals the own-group button.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "mat_fixture.h"
#include "mi_pageMilling.h"
#include "settings.h"
#include "thr_pageThread.h"
#include "tu_pageTurning.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class MatGroupDialog : public MatTest {
protected:
    static mi_frmMatGroup& dialog() { return frmMatGroup(); }
    static Grid* groups() { return dialog().gridMatGroup(); }
    static Grid* details() { return dialog().gridMatGroupDetail(); }
    template <typename T>
    static T* control(const char* name) {
        return dialog().findChild<T*>(QString::fromLatin1(name));
    }
    static QComboBox* combo(int page) { return frmMain().lstMatGroup(page); }
    static void chooseGroup(int page, const QString& group) {
        ASSERT_TRUE(setPageComboText(page, group));
    }
};

struct GridCase {
    const char* descuser;
    int rows;  // with the caption row
};

class MatGroupGrid : public MatGroupDialog, public ::testing::WithParamInterface<GridCase> {};

TEST_P(MatGroupGrid, ListsTheGroupsWithTheOwnGroupOnlyOnceNamed) {
    startWith(QStringLiteral("UPDATE MatGroup SET descuser = %1, mc = 0.2 WHERE matgroupid = 30")
                  .arg(QString::fromLatin1(GetParam().descuser)));
    bool checked = false;
    whileOpen([&] {
        checked = true;
        ASSERT_EQ(groups()->rows(), GetParam().rows);
        ASSERT_EQ(groups()->cols(), 5);
        EXPECT_EQ(groups()->textMatrix(0, 0), QStringLiteral("Group"));
        EXPECT_EQ(groups()->cellAlignment(1, 0), Qt::AlignHCenter | Qt::AlignVCenter);
        EXPECT_EQ(groups()->colWidth(2), 4350);
        // Row 1: group 1 with name, description, kc1.1 and mc with two decimals.
        EXPECT_EQ(groups()->textMatrix(1, 0), QStringLiteral("1"));
        EXPECT_EQ(groups()->textMatrix(1, 1), QStringLiteral("P1 Unalloyed steel"));
        EXPECT_EQ(groups()->textMatrix(1, 2), QStringLiteral("C < 0.25 %, annealed, 125 HB"));
        EXPECT_EQ(groups()->textMatrix(1, 3), QStringLiteral("1350"));
        EXPECT_EQ(groups()->textMatrix(1, 4), QStringLiteral("0.21"));
        EXPECT_EQ(groups()->textMatrix(20, 0), QStringLiteral("20"));
        if (GetParam().rows == 22) {
            // The own group: the user's name, then the group's name.
            EXPECT_EQ(groups()->textMatrix(21, 0), QStringLiteral("30"));
            EXPECT_EQ(groups()->textMatrix(21, 1), QStringLiteral("Hard"));
            EXPECT_EQ(groups()->textMatrix(21, 2), QStringLiteral("Own group"));
            EXPECT_EQ(groups()->textMatrix(21, 4), QStringLiteral("0.20"));
        }
        // The page's group (a start without data puts the combos on their fourth entry) and
        // its materials: hidden number, nine designations each after a blank.
        EXPECT_EQ(groups()->row(), 4);
        ASSERT_EQ(details()->cols(), 10);
        EXPECT_EQ(details()->colWidth(0), 0);
        // Each designation column as wide as its widest text needs (the X11 tests see them
        // drawn whole).
        for (int c = 1; c < 10; ++c)
            EXPECT_EQ(details()->colWidth(c), details()->fittingColWidth(c));
        EXPECT_EQ(details()->textMatrix(0, 1), QStringLiteral("Material no."));
        EXPECT_EQ(details()->textMatrix(1, 0), QStringLiteral("402"));
        EXPECT_EQ(details()->textMatrix(1, 1), QStringLiteral(" 1.7225"));
        EXPECT_EQ(details()->textMatrix(1, 2), QStringLiteral(" 42CrMo4"));
        EXPECT_TRUE(ui().messages.empty());
    });
    QTest::mouseClick(frmMain().milling().ui->Command1, Qt::LeftButton);  // the page's "..."
    EXPECT_TRUE(checked);
    EXPECT_TRUE(dialog().isHidden());
}

INSTANTIATE_TEST_SUITE_P(OwnGroup, MatGroupGrid,
                         ::testing::Values(GridCase{"'<Name>'", 21}, GridCase{"''", 21},
                                           GridCase{"'Hard'", 22}));

TEST_F(MatGroupDialog, OpensOnThePagesGroupAndHandsTheChoiceBack) {
    startWith();
    chooseGroup(1, QStringLiteral("4"));
    frmMain().turning().ui->tu_lstHolder->addItem(QStringLiteral("holder"));  // the page re-runs
    calls.clear();
    whileOpen([&] {
        ASSERT_EQ(groups()->textMatrix(groups()->row(), 0), QStringLiteral("4"));
        EXPECT_EQ(groups()->colSel(), 4);
        // Group 4's materials, the default one (lowest sort order) first and current.
        EXPECT_EQ(details()->textMatrix(1, 0), QStringLiteral("402"));
        EXPECT_EQ(details()->rows(), 4);
        EXPECT_EQ(details()->row(), 1);
        EXPECT_EQ(details()->colSel(), 9);

        // A click on group 5, then on its second material, then OK.
        clickCell(groups(), 5, 1);
        EXPECT_EQ(groups()->row(), 5);
        EXPECT_EQ(groups()->rowSel(), 5);
        EXPECT_EQ(details()->textMatrix(2, 0), QStringLiteral("502"));
        clickCell(details(), 2, 3);
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
    });
    QTest::mouseClick(frmMain().turning().ui->Command19, Qt::LeftButton);  // the page's "..."
    EXPECT_TRUE(dialog().isHidden());
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("5"));
    EXPECT_EQ(glMaterialNr, 502);
    EXPECT_TRUE(gbMaterialByNr);
    EXPECT_EQ(calls, QStringList{QStringLiteral("tuUpdateLstSort(MatGroup)")});
    EXPECT_EQ(combo(0)->currentText(), QStringLiteral("4"));  // another page's combo stays
}

// A key that moves to another group chooses it as a click does: the materials listed and what
// OK hands back are the highlighted group's, never those of the group clicked before. Group 5
// is clicked and its second material chosen first.
TEST_F(MatGroupDialog, AKeyMoveChoosesTheHighlightedGroup) {
    startWith();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* group;
        long material;
    } cases[] = {
        {Qt::Key_Down, {}, "6", 601},
        {Qt::Key_Up, {}, "4", 402},
        {Qt::Key_End, Qt::ControlModifier, "20", 2001},
        {Qt::Key_Home, Qt::ControlModifier, "1", 101},
        {Qt::Key_Down, Qt::ControlModifier, "6", 601},
        {Qt::Key_Right, {}, "5", 502},  // along the row: the group and its material stay
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.key).arg(c.modifiers.toInt()).toStdString());
        chooseGroup(0, QStringLiteral("4"));
        glMaterialNr = 0;
        QStringList highlighted;
        whileOpen([&] {
            clickCell(groups(), 5, 1);
            clickCell(details(), 2, 1);
            ASSERT_EQ(details()->textMatrix(2, 0), QStringLiteral("502"));
            QTest::keyClick(groups()->table(), c.key, c.modifiers);
            const int row = groups()->row();
            for (const QModelIndex& i : groups()->table()->selectionModel()->selectedIndexes())
                highlighted << groups()->textMatrix(i.row() + groups()->fixedRows(), 0);
            EXPECT_EQ(groups()->table()->currentIndex().row() + groups()->fixedRows(), row);
            for (int r = 1; r < details()->rows(); ++r)
                EXPECT_EQ(details()->textMatrix(r, 0).toLong() / 100,
                          groups()->textMatrix(row, 0).toLong());
            QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        });
        ShowMatGroupDialog(0);
        highlighted.removeDuplicates();
        EXPECT_EQ(highlighted, QStringList{QString::fromLatin1(c.group)});
        EXPECT_EQ(combo(0)->currentText(), QString::fromLatin1(c.group));
        EXPECT_EQ(glMaterialNr, c.material);
    }
}

TEST_F(MatGroupDialog, ShowsTheGroupsInTheProgramsLanguage) {
    SaveSetting(QStringLiteral("Language"), QStringLiteral("44"));
    MainWindowTest::start(QStringLiteral("44"));
    QString caption, name, material, title;
    whileOpen([&] {
        title = dialog().windowTitle();
        caption = groups()->textMatrix(0, 2);
        name = groups()->textMatrix(1, 1);
        material = details()->textMatrix(0, 1);
    });
    ShowMatGroupDialog(0);
    EXPECT_EQ(title, QStringLiteral("Werkstoffgruppen"));
    EXPECT_EQ(caption, QStringLiteral("Beschreibung"));
    EXPECT_EQ(name, QStringLiteral("P1 Unlegierter Stahl"));
    EXPECT_EQ(material, QStringLiteral("Werkstoffnr."));
}

TEST_F(MatGroupDialog, EachPagesButtonOpensTheDialogForThatPage) {
    startWith();
    const struct {
        int page;
        QPushButton* button;
        const char* group;
        const char* chosen;
    } cases[] = {
        {0, frmMain().milling().ui->Command1, "6", "8"},
        {1, frmMain().turning().ui->Command19, "9", "11"},
        {3, frmMain().thread().ui->Command30, "13", "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        chooseGroup(c.page, QString::fromLatin1(c.group));
        QString preselected;
        whileOpen([&] {
            preselected = groups()->textMatrix(groups()->row(), 0);
            const int row = QString::fromLatin1(c.chosen).toInt();  // group n is row n
            clickCell(groups(), row, 1);
            dialog().Command1_Click();
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(preselected, QString::fromLatin1(c.group));
        EXPECT_EQ(combo(c.page)->currentText(), QString::fromLatin1(c.chosen));
    }
}

TEST_F(MatGroupDialog, CutDataModePreselectsTheHostsMaterial) {
    startWith();
    chooseGroup(0, QStringLiteral("4"));
    glMaterialNr = 403;
    const struct {
        const char* mode;
        int row;
    } cases[] = {{"CutData", 3}, {"Tool", 1}, {"", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        gsHostMode = QString::fromLatin1(c.mode);
        int row = -1;
        whileOpen([&] { row = details()->row(); });
        ShowMatGroupDialog(0);
        EXPECT_EQ(row, c.row);
    }
    // A host material not in the group: the first row.
    gsHostMode = QStringLiteral("CutData");
    glMaterialNr = 101;
    int row = -1;
    whileOpen([&] { row = details()->row(); });
    ShowMatGroupDialog(0);
    EXPECT_EQ(row, 1);
}

TEST_F(MatGroupDialog, OkOnAGroupWithoutMaterialsKeepsTheMaterialNumber) {
    startWith(QStringLiteral("UPDATE MatGroup SET descuser = 'Hard' WHERE matgroupid = 30"));
    glMaterialNr = 4711;
    gbMaterialByNr = false;
    whileOpen([&] {
        clickCell(groups(), 21, 0);
        EXPECT_EQ(details()->rows(), 1);  // the caption row alone
        dialog().Command1_Click();
    });
    ShowMatGroupDialog(2);
    EXPECT_EQ(combo(2)->currentText(), QStringLiteral("30"));
    EXPECT_EQ(glMaterialNr, 4711);
    EXPECT_TRUE(gbMaterialByNr);
}

TEST_F(MatGroupDialog, CancelAndEscapeHandNothingBack) {
    startWith();
    glMaterialNr = 101;
    gbMaterialByNr = false;
    calls.clear();
    for (const bool escape : {false, true}) {
        whileOpen([&] {
            clickCell(groups(), 7, 1);
            if (escape) {
                QTest::keyClick(&dialog(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
            }
            EXPECT_TRUE(dialog().isHidden());
        });
        ShowMatGroupDialog(0);
        EXPECT_EQ(combo(0)->currentText(), QStringLiteral("4"));
        EXPECT_EQ(glMaterialNr, 101);
        EXPECT_FALSE(gbMaterialByNr);
    }
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(frmMatGroupLoaded());  // hidden, never closed
}

TEST_F(MatGroupDialog, ComingBackFromAnotherWindowKeepsTheChoice) {
    startWith();
    whileOpen([&] {
        clickCell(groups(), 7, 1);
        clickCell(details(), 2, 1);
        // The user returns from another program: the window is activated, nothing refilled.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&dialog(), &activate);
        EXPECT_EQ(groups()->row(), 7);
        EXPECT_EQ(details()->row(), 2);
    });
    ShowMatGroupDialog(0);
}

TEST_F(MatGroupDialog, AGroupListThatEndsEarlyShowsTheErrorAndStaysUsable) {
    startWith(
        QStringLiteral("DELETE FROM Material WHERE matgroupid IN (19, 20); "
                       "DELETE FROM MatGroup WHERE matgroupid IN (19, 20)"));
    ui().messages.clear();
    whileOpen([&] {
        // Eighteen standard groups and the own group: the 20th row is missing.
        EXPECT_EQ(groups()->rows(), 20);
        EXPECT_EQ(groups()->textMatrix(19, 0), QStringLiteral("30"));
        ASSERT_EQ(ui().messages.size(), 1u);
        EXPECT_FALSE(ui().messages[0].text.isEmpty());
        EXPECT_EQ(details()->textMatrix(1, 0), QStringLiteral("402"));
        clickCell(groups(), 3, 0);
        EXPECT_EQ(details()->textMatrix(1, 0), QStringLiteral("301"));
    });
    ShowMatGroupDialog(0);
}

// ---- the access box -------------------------------------------------------------------------

struct AccessCase {
    const char* stored;  // nullptr: the setting is absent
    const char* typed;
    bool revealed;
};

class MatGroupAccess : public MatGroupDialog, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(MatGroupAccess, TheCodeInUpperOrLowerCaseRevealsTheOwnGroupButton) {
    const AccessCase& c = GetParam();
    if (c.stored)
        SaveSetting(QStringLiteral("GroupAccessCode"), QString::fromLatin1(c.stored));
    startWith();
    const QString typed = QString::fromLatin1(c.typed);
    whileOpen([&] {
        auto* frame = control<QFrame>("Frame1");
        auto* box = control<QLineEdit>("Text1");
        auto* add = control<QPushButton>("Command4");
        EXPECT_TRUE(box->isHidden());
        EXPECT_TRUE(add->isHidden());
        QTest::mouseDClick(frame, Qt::LeftButton);
        ASSERT_FALSE(box->isHidden());
        EXPECT_TRUE(frame->isHidden());
        EXPECT_EQ(box->maxLength(), 6);
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        QTest::keyClicks(box, typed);
        EXPECT_EQ(box->displayText(), QString(typed.size(), u'*'));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_TRUE(dialog().isVisible());  // Enter never closes the dialog
        EXPECT_EQ(!add->isHidden(), c.revealed);
        EXPECT_EQ(box->isHidden(), c.revealed);
        if (!c.revealed) {
            EXPECT_EQ(box->text(), typed);  // a refused code stays in the box
        }
        EXPECT_TRUE(frame->isHidden());
    });
    ShowMatGroupDialog(0);
    // The state lasts for the run.
    bool shown = false;
    whileOpen([&] { shown = !control<QPushButton>("Command4")->isHidden(); });
    ShowMatGroupDialog(0);
    EXPECT_EQ(shown, c.revealed);
    EXPECT_TRUE(ui().messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MatGroupAccess,
    ::testing::Values(AccessCase{nullptr, "", false}, AccessCase{"", "", false},
                      AccessCase{"abc", "ABC", true}, AccessCase{"abc", "abc", true},
                      AccessCase{"abc", "Abc", false}, AccessCase{"AbC", "AbC", false},
                      AccessCase{"AbC", "ABC", true}));

TEST_F(MatGroupDialog, TheAccessCodeIsReadAtEachEnter) {
    startWith();
    whileOpen([&] {
        QTest::mouseDClick(control<QFrame>("Frame1"), Qt::LeftButton);
        auto* box = control<QLineEdit>("Text1");
        QTest::keyClicks(box, QStringLiteral("tool"));
        QTest::keyClick(box, Qt::Key_Enter);
        EXPECT_TRUE(control<QPushButton>("Command4")->isHidden());
        SaveSetting(QStringLiteral("GroupAccessCode"), QStringLiteral("Tool"));
        QTest::keyClick(box, Qt::Key_Enter);
        EXPECT_FALSE(control<QPushButton>("Command4")->isHidden());
    });
    ShowMatGroupDialog(0);
}

}  // namespace
