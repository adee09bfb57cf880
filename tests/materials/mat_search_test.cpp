// The material search: the systems and their designation lists (no empty designation, nothing
// of group 99), exact lookups of designations with a quote, "%" or "_", an entry for each
// material of a shared designation, OK with the group read as its leading number, and the way
// back to the material-group dialog.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "listselect.h"
#include "mat_fixture.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

class MatSearch : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A designation stored as empty text (not as an empty field).
        prepareDatabase(QStringLiteral("UPDATE Material SET JIS = '' WHERE Nr = 203"));
        start();
        recordHooks();
    }
    static mi_frmMatSearch& search() { return frmMatSearch(); }
    template <typename T>
    static T* control(const char* name) {
        return search().findChild<T*>(QString::fromLatin1(name));
    }
    static QComboBox* systems() { return control<QComboBox>("MatStandard"); }
    static QComboBox* designations() { return control<QComboBox>("Matdet"); }
    static QString group() { return control<QLineEdit>("lblQuorMat")->text(); }
    static QString number() { return control<QLineEdit>("lblNr")->text(); }
    static QStringList listed() {
        QStringList items;
        for (int i = 0; i < designations()->count(); ++i) items << designations()->itemText(i);
        return items;
    }
    static void chooseSystem(const char* name) {
        const int index = systems()->findText(QString::fromLatin1(name));
        ASSERT_GE(index, 0) << name;
        selectListEntry(systems(), index);
    }
    static void chooseDesignation(const QString& designation) {
        const int index = designations()->findText(designation);
        ASSERT_GE(index, 0) << designation.toStdString();
        selectListEntry(designations(), index);
    }
    // What the catalogue offers for a system: designations neither empty nor of group 99.
    static int offered(const QString& system) {
        db::Recordset rs = gdbData->openRecordsetSql(
            QStringLiteral("SELECT COUNT(*) AS n FROM Material WHERE matgroupid <> 99 AND "
                           "COALESCE(%1, '') <> ''")
                .arg(system));
        return rs.field(u"n").toInt();
    }
};

TEST_F(MatSearch, OpensOnTheMaterialNumbersWithTheFirstMaterialFound) {
    EXPECT_FALSE(search().isVisible());
    ASSERT_EQ(systems()->count(), 9);
    EXPECT_EQ(systems()->itemText(0), QStringLiteral("StNr"));
    EXPECT_EQ(systems()->itemText(8), QStringLiteral("USA"));
    EXPECT_EQ(listItemData(systems(), 4).toInt(), 4);
    EXPECT_EQ(systems()->currentText(), QStringLiteral("StNr"));
    EXPECT_EQ(designations()->currentIndex(), 0);
    // The lowest material number text: grey cast iron of group 13.
    EXPECT_EQ(designations()->currentText(), QStringLiteral("0.6020"));
    EXPECT_EQ(group(), QStringLiteral("13"));
    EXPECT_EQ(number(), QStringLiteral("1302"));
    EXPECT_TRUE(control<QLineEdit>("lblNr")->isHidden());
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(MatSearch, ListsNoEmptyDesignationAndNothingOfGroup99) {
    for (const QString& system : designationSystems()) {
        SCOPED_TRACE(system.toStdString());
        chooseSystem(system.toLatin1().constData());
        const QStringList items = listed();
        EXPECT_EQ(items.size(), offered(system));
        EXPECT_FALSE(items.contains(QString()));
    }
    chooseSystem("DIN");
    EXPECT_FALSE(listed().contains(QStringLiteral("OLD-ST37")));
    EXPECT_EQ(listed().count(QStringLiteral("S235JR")), 1);  // the group-99 copy is left out

    // A system without any designation: an empty list, the boxes as they were.
    gdbData->execute(QStringLiteral("UPDATE Material SET SS = NULL"));
    const QString shownGroup = group();
    const QString shownNr = number();
    chooseSystem("SS");
    EXPECT_EQ(designations()->count(), 0);
    EXPECT_EQ(designations()->currentIndex(), -1);
    EXPECT_EQ(group(), shownGroup);
    EXPECT_EQ(number(), shownNr);
}

TEST_F(MatSearch, FindsDesignationsExactlyAsTheyStand) {
    const struct {
        const char* system;
        const char* designation;
        const char* group;
        const char* nr;
    } cases[] = {
        {"AFNOR", "CuZn37'Y", "17", "1703"},  // a quote
        {"BS", "1B 50%", "16", "1604"},       // a percent sign
        {"USA", "1050_H14", "16", "1604"},    // an underscore
        {"DIN", "S235JR", "1", "101"},        // shared with group 99, which is never offered
        {"USA", "1045H", "3", "302"},         // exact: not "1045" of group 2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.designation);
        chooseSystem(c.system);
        chooseDesignation(QString::fromUtf8(c.designation));
        EXPECT_EQ(group(), QString::fromLatin1(c.group));
        EXPECT_EQ(number(), QString::fromLatin1(c.nr));
        EXPECT_TRUE(control<QPushButton>("Command1")->isEnabled());
    }
}

// C45 (group 2) and C45E (group 3) share their designations in five systems: each has its own
// entry, named with its material number and DIN designation, and hands back its own group.
TEST_F(MatSearch, ASharedDesignationHasAnEntryForEachMaterial) {
    const struct {
        const char* system;
        const char* designation;
    } cases[] = {
        {"UNS", "G10450"}, {"SS", "1672"}, {"BS", "080M46"}, {"UNI", "C45"}, {"JIS", "S45C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.system);
        chooseSystem(c.system);
        const QString designation = QString::fromLatin1(c.designation);
        const int first = designations()->findText(designation + QStringLiteral(" (1.0503, C45)"));
        ASSERT_GE(first, 0) << listed().join(u'|').toStdString();
        EXPECT_EQ(designations()->itemText(first + 1),
                  designation + QStringLiteral(" (1.1191, C45E)"));
        EXPECT_EQ(listed().filter(designation).size(), 2);
        selectListEntry(designations(), first);
        EXPECT_EQ(group(), QStringLiteral("2"));
        EXPECT_EQ(number(), QStringLiteral("201"));
        selectListEntry(designations(), first + 1);
        EXPECT_EQ(group(), QStringLiteral("3"));
        EXPECT_EQ(number(), QStringLiteral("302"));
    }
    // A designation of one material reads as it stands.
    chooseSystem("UNS");
    EXPECT_GE(designations()->findText(QStringLiteral("S30400")), 0);
}

// A person opens a drop-down list with a click and clicks the entry.
void clickEntry(QComboBox* combo, int index) {
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 5000));
    // A release right after the list opened is taken as the end of the opening click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex entry = view->model()->index(index, 0);
    view->scrollTo(entry);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 5000));
}

// Through the dialogs with clicks: UNS, the second G10450, OK; the page gets C45E's group 3 and
// its number.
TEST_F(MatSearch, TheSecondMaterialOfASharedDesignationGoesBackToThePage) {
    ASSERT_TRUE(setPageComboText(0, QStringLiteral("4")));
    bool chosen = false;
    whileOpen([&] {
        whileOpen([&] {
            clickEntry(systems(), systems()->findText(QStringLiteral("UNS")));
            ASSERT_EQ(systems()->currentText(), QStringLiteral("UNS"));
            const int c45e = designations()->findText(QStringLiteral("G10450 (1.1191, C45E)"));
            ASSERT_GT(c45e, 0) << listed().join(u'|').toStdString();
            clickEntry(designations(), c45e);
            EXPECT_EQ(designations()->currentIndex(), c45e);
            EXPECT_EQ(group(), QStringLiteral("3"));
            chosen = true;
            QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        });
        frmMatGroup().Command3_Click();
    });
    ShowMatGroupDialog(0);
    ASSERT_TRUE(chosen);
    EXPECT_TRUE(search().isHidden());
    EXPECT_EQ(frmMain().lstMatGroup(0)->currentText(), QStringLiteral("3"));
    EXPECT_EQ(glMaterialNr, 302);
    EXPECT_TRUE(gbMaterialByNr);
}

TEST_F(MatSearch, EmptyParametersMatchNothing) {
    // Also not the material whose designation is the empty text.
    db::QueryDef query = gdbData->queryDef(u"qryMatGroupDetail2");
    for (const QString& system : designationSystems()) query.setParameter(system, QString());
    EXPECT_TRUE(query.openRecordset().eof());
    query.setParameter(u"UNI", QStringLiteral("Fe490"));
    const db::Recordset found = query.openRecordset();
    ASSERT_FALSE(found.eof());
    EXPECT_EQ(found.field(u"Nr").toInt(), 203);
}

TEST_F(MatSearch, ADesignationWithoutMaterialEmptiesTheBoxesAndDisablesOk) {
    chooseSystem("DIN");
    chooseDesignation(QStringLiteral("C45"));
    // The catalogue changed under the list: the material has gone.
    gdbData->execute(QStringLiteral("DELETE FROM Material WHERE Nr = 201"));
    chooseDesignation(QStringLiteral("C45"));
    EXPECT_TRUE(group().isEmpty());
    EXPECT_TRUE(number().isEmpty());
    EXPECT_FALSE(control<QPushButton>("Command1")->isEnabled());
    chooseDesignation(QStringLiteral("S235JR"));
    EXPECT_TRUE(control<QPushButton>("Command1")->isEnabled());
}

TEST_F(MatSearch, OkReadsTheGroupAsItsLeadingNumber) {
    const struct {
        const char* typed;
        const char* combo;  // the page's combo afterwards
    } cases[] = {{"07", "7"}, {"12 steel", "12"}, {"", "4"}, {"25", "4"}, {"x3", "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(setPageComboText(0, QStringLiteral("4")));
        gbMaterialByNr = false;
        chooseSystem("DIN");
        chooseDesignation(QStringLiteral("C55"));
        control<QLineEdit>("lblQuorMat")->setText(QString::fromLatin1(c.typed));
        search().show();
        QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        EXPECT_TRUE(search().isHidden());
        EXPECT_EQ(frmMain().lstMatGroup(0)->currentText(), QString::fromLatin1(c.combo));
        EXPECT_EQ(glMaterialNr, 202);  // the material found, also with an unlisted group
        EXPECT_TRUE(gbMaterialByNr);
    }
}

TEST_F(MatSearch, OkClosesBothDialogsAndCancelReturnsToTheRefreshedGroupDialog) {
    // Cancel: the group dialog is shown again with its grids refilled.
    bool back = false;
    whileOpen([&] {
        Grid* groups = frmMatGroup().gridMatGroup();
        groups->setTextMatrix(1, 1, QStringLiteral("stale"));
        whileOpen([&] {
            EXPECT_TRUE(search().isVisible());
            QTest::keyClick(designations(), Qt::Key_Down);  // a person's choice runs the lookup
            EXPECT_EQ(designations()->currentIndex(), 1);
            EXPECT_EQ(number(), QStringLiteral("1301"));
            QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
        });
        QTest::mouseClick(frmMatGroup().findChild<QPushButton*>(QStringLiteral("Command3")),
                          Qt::LeftButton);
        back = frmMatGroup().isVisible();
        EXPECT_EQ(groups->textMatrix(1, 1), QStringLiteral("P1 Unalloyed steel"));
    });
    ShowMatGroupDialog(1);
    EXPECT_TRUE(back);
    EXPECT_EQ(frmMain().lstMatGroup(1)->currentText(), QStringLiteral("4"));

    // OK: the found group goes to the page that opened the dialogs; both are hidden.
    bool searchShown = false;
    whileOpen([&] {
        whileOpen([&] {
            searchShown = search().isVisible();
            chooseSystem("UNS");
            chooseDesignation(QStringLiteral("S30400"));
            QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton);
        });
        frmMatGroup().Command3_Click();
        EXPECT_TRUE(frmMatGroup().isHidden());
    });
    ShowMatGroupDialog(1);
    EXPECT_TRUE(searchShown);
    EXPECT_EQ(frmMain().lstMatGroup(1)->currentText(), QStringLiteral("10"));
    EXPECT_EQ(glMaterialNr, 1001);
    EXPECT_EQ(calls, QStringList());  // the turning page has no holder listed: no re-run
}

}  // namespace
