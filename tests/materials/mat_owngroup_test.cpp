// The own material group: the speed check, the save as one transaction (the group's fields and
// base group, the base group's name in the current language and factors, HM30 of every grade
// row from the base group's column; nothing at all on a failure), and the dialog: the detail set
// on Enter, refused names and speeds, the restart question after a first definition, and the
// page selecting group 30 after redefining a listed group.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "globals.h"
#include "hostsender.h"
#include "hostserver.h"
#include "listselect.h"
#include "mat_fixture.h"
#include "mi_pageMilling.h"
#include "owngroup.h"
#include "settings.h"
#include "shutdown.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

// A write the database refuses once the group and two grade tables are written.
const QString kRefuseLastGradeTable = QStringLiteral(
    "CREATE TRIGGER refuse BEFORE UPDATE ON SORTTURNING "
    "BEGIN SELECT RAISE(ABORT, 'refused'); END");

// A save of the own group on base group 5 that the database refuses.
void expectSaveRefused() {
    EXPECT_THROW(
        SaveOwnGroup(*gdbData,
                     marlevo::OwnGroup{QStringLiteral("ABCD"), {1, 2, 3}, 5, QStringLiteral("83")}),
        db::DbError);
}

TEST(OwnGroupSpeeds, RefusesBoxesThatAreNoNumberOrNegative) {
    const struct {
        const char* milling;
        const char* turning;
        const char* drilling;
        int refused;
    } cases[] = {
        {"120", "250.5", "0", -1}, {"", "250", "80", 0},   {"120", "abc", "80", 1},
        {"120", "250", "-5", 2},   {"1e999", "1", "1", 0}, {"120", "250", "80 m", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milling + std::string("/") + c.turning + "/" + c.drilling);
        const SpeedCheck check =
            checkOwnGroupSpeeds({QString::fromLatin1(c.milling), QString::fromLatin1(c.turning),
                                 QString::fromLatin1(c.drilling)});
        EXPECT_EQ(check.refused, c.refused);
        EXPECT_EQ(check.speeds.has_value(), c.refused < 0);
        EXPECT_EQ(check.why.isEmpty(), c.refused < 0);
    }
    const SpeedCheck ok = checkOwnGroupSpeeds({"120", "250.5", "0"});
    EXPECT_EQ(*ok.speeds, (OwnGroupSpeeds{120, 250.5, 0}));
}

TEST(OwnGroupFields, CopiesEveryMaterialFactorSeriesOfTheTable) {
    const QStringList fields = copiedGroupFields(
        {"matgroupid", "Name_83", "Name_44", "mfi50", "mfi52", "MFI50X", "kc11", "v0"},
        QStringLiteral("44"));
    EXPECT_EQ(fields.first(), QStringLiteral("Name_44"));
    EXPECT_EQ(fields.last(), QStringLiteral("z"));
    EXPECT_TRUE(fields.contains(QStringLiteral("MFI50X")));
    EXPECT_EQ(fields.count(QStringLiteral("mfi50")), 1);
    EXPECT_FALSE(fields.contains(QStringLiteral("Name_83")));
    EXPECT_FALSE(fields.contains(QStringLiteral("v0")));
}

class OwnGroup : public MatTest {
protected:
    static QVariant value(const QString& sql) {
        db::Recordset rs = gdbData->openRecordsetSql(sql);
        return rs.eof() ? QVariant() : rs.field(rs.fieldNames().first());
    }
    static QVariant groupField(int group, const char* field) {
        return value(QStringLiteral("SELECT %1 FROM MatGroup WHERE matgroupid = %2")
                         .arg(QLatin1String(field))
                         .arg(group));
    }
    // Every grade row of the three tables whose HM30 differs from its column of `group`.
    static int gradeRowsUnlike(int group) {
        int n = 0;
        for (const char* t : {"SORT", "SORTDRILLING", "SORTTURNING"}) {
            n += value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE HM30 IS NOT HM%2")
                           .arg(QLatin1String(t))
                           .arg(group))
                     .toInt();
        }
        return n;
    }
    static int gradeRows() {
        return value(QStringLiteral("SELECT (SELECT COUNT(*) FROM SORT) + "
                                    "(SELECT COUNT(*) FROM SORTDRILLING) + "
                                    "(SELECT COUNT(*) FROM SORTTURNING)"))
            .toInt();
    }

    static mi_frmMatGroupAdd& dialog() { return frmMatGroupAdd(); }
    template <typename T>
    static T* control(const char* name) {
        return dialog().findChild<T*>(QString::fromLatin1(name));
    }
    static QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    static void chooseBase(int group) {
        QComboBox* bases = control<QComboBox>("MatTypSel");
        for (int i = 0; i < bases->count(); ++i) {
            if (listItemData(bases, i).toInt() == group) {
                selectListEntry(bases, i);
                return;
            }
        }
        FAIL() << "no base group " << group;
    }
    // Types the name and presses Enter, as a person does.
    static void typeName(const QString& name) {
        box("TxtNewMat")->clear();
        QTest::keyClicks(box("TxtNewMat"), name);
        QTest::keyClick(box("TxtNewMat"), Qt::Key_Return);
    }
    static void setSpeeds(const QString& v0, const QString& v0t, const QString& v0d) {
        box("TxtUserV0")->setText(v0);
        box("TxtUserV0t")->setText(v0t);
        box("TxtUserV0d")->setText(v0d);
    }
    static void save() { QTest::mouseClick(control<QPushButton>("Command1"), Qt::LeftButton); }
};

// ---- the save -------------------------------------------------------------------------------

TEST_F(OwnGroup, TakesOverTheBaseGroupsNameFactorsAndGradeFactors) {
    startWith();
    ASSERT_GT(gradeRowsUnlike(5), 0);  // the demo HM30 differs from every base column
    SaveOwnGroup(*gdbData, marlevo::OwnGroup{
                               QStringLiteral("ABCD"), {130, 280, 95}, 5, QStringLiteral("83")});
    EXPECT_EQ(groupField(30, "descuser").toString(), QStringLiteral("ABCD"));
    EXPECT_EQ(groupField(30, "v0").toDouble(), 130);
    EXPECT_EQ(groupField(30, "v0t").toDouble(), 280);
    EXPECT_EQ(groupField(30, "v0d").toDouble(), 95);
    EXPECT_EQ(groupField(30, "basegroup").toInt(), 5);  // the drilling rows' group
    for (const char* f : {"Name_83", "matfakt", "kc11", "mc", "mfs", "mfb", "mfi50", "mfi52",
                          "mfi55", "mfi555", "mfi60", "mfi70", "z"}) {
        EXPECT_EQ(groupField(30, f), groupField(5, f)) << f;
    }
    EXPECT_EQ(groupField(30, "Name_44").toString(), QStringLiteral("Eigene Gruppe"));
    EXPECT_EQ(groupField(30, "Description_83").toString(), QStringLiteral("defined by the user"));
    EXPECT_EQ(gradeRowsUnlike(5), 0);
    EXPECT_GT(gradeRows(), 0);
}

TEST_F(OwnGroup, CopiesOnlyTheCurrentLanguagesNameAndFurtherFactorSeries) {
    startWith(
        QStringLiteral("ALTER TABLE MatGroup ADD COLUMN mfi50x REAL; "
                       "UPDATE MatGroup SET mfi50x = 0.77 WHERE matgroupid = 7"));
    SaveOwnGroup(*gdbData,
                 marlevo::OwnGroup{QStringLiteral("Tool"), {1, 2, 3}, 7, QStringLiteral("44")});
    EXPECT_EQ(groupField(30, "Name_44"), groupField(7, "Name_44"));
    EXPECT_EQ(groupField(30, "Name_83").toString(), QStringLiteral("Own group"));
    EXPECT_EQ(groupField(30, "mfi50x").toDouble(), 0.77);
    EXPECT_EQ(gradeRowsUnlike(7), 0);
}

TEST_F(OwnGroup, Group30AsItsOwnBaseChangesOnlyNameAndSpeeds) {
    startWith();
    const QString before = tableDump(QStringLiteral("SORT")) +
                           tableDump(QStringLiteral("SORTDRILLING")) +
                           tableDump(QStringLiteral("SORTTURNING"));
    const QVariant kc11 = groupField(30, "kc11");
    const QVariant base = groupField(30, "basegroup");
    ASSERT_EQ(base.toInt(), 1);
    SaveOwnGroup(*gdbData,
                 marlevo::OwnGroup{QStringLiteral("Mine"), {10, 20, 30}, 30, QStringLiteral("83")});
    EXPECT_EQ(tableDump(QStringLiteral("SORT")) + tableDump(QStringLiteral("SORTDRILLING")) +
                  tableDump(QStringLiteral("SORTTURNING")),
              before);
    EXPECT_EQ(groupField(30, "kc11"), kc11);
    EXPECT_EQ(groupField(30, "basegroup"), base);
    EXPECT_EQ(groupField(30, "Name_83").toString(), QStringLiteral("Own group"));
    EXPECT_EQ(groupField(30, "descuser").toString(), QStringLiteral("Mine"));
    EXPECT_EQ(groupField(30, "v0t").toDouble(), 20);
}

// A file that an older copy made has no base-group column: the save adds it and stores the
// base group; a save that fails leaves the file as it was, without the column.
TEST_F(OwnGroup, AFileWithoutTheBaseGroupColumnGetsItWithTheSave) {
    const QString dropColumn = QStringLiteral("ALTER TABLE MatGroup DROP COLUMN basegroup");
    startWith(dropColumn);
    const QString columns = QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('MatGroup')");
    const int before = value(columns).toInt();
    SaveOwnGroup(*gdbData, marlevo::OwnGroup{
                               QStringLiteral("ABCD"), {130, 280, 95}, 5, QStringLiteral("83")});
    EXPECT_EQ(value(columns).toInt(), before + 1);
    EXPECT_EQ(groupField(30, "basegroup").toInt(), 5);
    EXPECT_TRUE(groupField(5, "basegroup").isNull());
    EXPECT_EQ(groupField(30, "v0d").toDouble(), 95);
    EXPECT_EQ(groupField(30, "kc11"), groupField(5, "kc11"));
    EXPECT_EQ(gradeRowsUnlike(5), 0);

    prepareDatabase(dropColumn + QStringLiteral("; ") + kRefuseLastGradeTable);
    const QString dump = catalogueDump();
    expectSaveRefused();
    EXPECT_EQ(value(columns).toInt(), before);
    EXPECT_EQ(catalogueDump(), dump);
}

TEST_F(OwnGroup, AFailureOnTheLastGradeTableWritesNothing) {
    // A write the database refuses, after the group and two grade tables are written.
    startWith(kRefuseLastGradeTable);
    const QString before = catalogueDump();
    expectSaveRefused();
    EXPECT_EQ(catalogueDump(), before);
    // A missing base group or grade column fails the same way.
    prepareDatabase(QString());
    EXPECT_THROW(SaveOwnGroup(*gdbData,
                              marlevo::OwnGroup{
                                  QStringLiteral("ABCD"), {1, 2, 3}, 25, QStringLiteral("83")}),
                 db::DbError);
    EXPECT_EQ(catalogueDump(), before);
}

TEST_F(OwnGroup, ABusyDatabaseWritesNothing) {
    startWith();
    const QString before = catalogueDump();
    db::Database::Options quick;
    quick.busyTimeoutMs = 100;
    quick.attachHost = false;
    const auto other = db::Database::open(dbPath_, quick);
    {
        DatabaseLock lock(dbPath_);
        ASSERT_TRUE(lock.locked());
        EXPECT_THROW(SaveOwnGroup(*other,
                                  marlevo::OwnGroup{
                                      QStringLiteral("ABCD"), {1, 2, 3}, 5, QStringLiteral("83")}),
                     db::DbError);
    }
    EXPECT_EQ(catalogueDump(), before);
}

// ---- the dialog -----------------------------------------------------------------------------

TEST_F(OwnGroup, EnterInTheNameBoxShowsOrHidesTheBaseAndSpeeds) {
    startWith();
    dialog().show();
    EXPECT_EQ(box("TxtNewMat")->text(), QStringLiteral("<Name>"));
    EXPECT_EQ(box("TxtNewMat")->maxLength(), 6);
    EXPECT_FALSE(dialog().detailSetShown());
    // The base list: the groups by name, the first chosen with its speeds.
    QComboBox* bases = control<QComboBox>("MatTypSel");
    ASSERT_EQ(bases->count(), 21);
    EXPECT_EQ(bases->itemText(0), QStringLiteral("P1 Unalloyed steel"));
    EXPECT_EQ(bases->currentIndex(), 0);
    EXPECT_EQ(box("TxtUserV0")->text(), QStringLiteral("215"));
    EXPECT_EQ(box("TxtUserV0t")->text(), QStringLiteral("462"));

    QTest::keyClicks(box("TxtNewMat"), QStringLiteral("x"));  // typing alone shows nothing
    EXPECT_FALSE(dialog().detailSetShown());
    typeName(QStringLiteral("Hard"));
    EXPECT_TRUE(dialog().detailSetShown());
    EXPECT_TRUE(dialog().isVisible());  // Enter is only the name box's
    EXPECT_FALSE(control<QLabel>("Label7")->isHidden());
    typeName(QString());
    EXPECT_FALSE(dialog().detailSetShown());
    typeName(QStringLiteral("<Name>"));
    EXPECT_FALSE(dialog().detailSetShown());

    // A base chosen by a person brings its speeds.
    typeName(QStringLiteral("Hard"));
    bases->setFocus();
    QTest::keyClick(bases, Qt::Key_Down);
    EXPECT_EQ(box("TxtUserV0")->text(), QStringLiteral("192"));
}

TEST_F(OwnGroup, RefusedNamesAndSpeedsWriteNothing) {
    startWith();
    dialog().show();
    const QString before = catalogueDump();
    const struct {
        const char* name;
        const char* speed;  // the turning speed
        const char* message;
    } cases[] = {
        {"<Name>", "250", "Please enter a name for the own material group."},
        {"", "250", "Please enter a name for the own material group."},
        {"ABCD", "", "Turning\r\nType mismatch"},
        {"ABCD", "abc", "Turning\r\nType mismatch"},
        {"ABCD", "-5", "Turning\r\nInvalid property value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string("/") + c.speed);
        ui().messages.clear();
        typeName(QString::fromLatin1(c.name));
        setSpeeds(QStringLiteral("120"), QString::fromLatin1(c.speed), QStringLiteral("80"));
        save();
        ASSERT_EQ(ui().messages.size(), 1u);
        EXPECT_EQ(ui().messages[0].text, QString::fromLatin1(c.message));
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(catalogueDump(), before);
    }
    // Cancel with a valid entry writes nothing either.
    typeName(QStringLiteral("ABCD"));
    setSpeeds(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"));
    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_TRUE(dialog().isHidden());
    EXPECT_EQ(catalogueDump(), before);
}

class OwnGroupRestart : public OwnGroup, public ::testing::WithParamInterface<Answer> {};

TEST_P(OwnGroupRestart, AFirstDefinitionAsksToEndTheProgram) {
    const bool yes = GetParam() == Answer::Yes;
    startWith();
    ui().onEnd = ScriptedUi::OnEnd::Record;
    ui().answers.push_back(GetParam());
    // A host command sent while the question is open: held, since the program may end.
    std::unique_ptr<Sender> sender;
    ui().onQuestion = [&](const QString&) {
        sender = senderHeldByTheProgram(QStringLiteral("12,345,340,2,Other,678,9"));
    };
    dialog().show();
    typeName(QStringLiteral("ABCD"));
    chooseBase(5);
    QLocale::setDefault(QLocale(QLocale::German));
    setSpeeds(QStringLiteral("130"), QStringLiteral("280,5"), QStringLiteral("95"));
    save();
    QLocale::setDefault(QLocale::c());
    ASSERT_EQ(ui().messageTexts(),
              QStringList{QStringLiteral("The own material group has been saved.")});
    ASSERT_EQ(ui().questions.size(), 1u);
    EXPECT_EQ(ui().questions[0], QStringLiteral("The change takes effect when the program is "
                                                "started again.\nEnd the program now?"));
    EXPECT_EQ(ProgramEnded(), yes);
    // Yes: "refused", so the host may send it again; No: "queued", and it runs.
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->status(), yes ? 1 : 0) << sender->errors().toStdString();
    ui().onQuestion = nullptr;
    if (yes) {
        EXPECT_FALSE(gdbData);
        // The main window's exit steps did not run.
        EXPECT_TRUE(GetSetting(QStringLiteral("MainLeft")).isEmpty());
        gdbData = db::Database::open(dbPath_);  // to look at what was saved
    } else {
        EXPECT_TRUE(dialog().isVisible());
        EXPECT_EQ(frmMain().lstMatGroup(0)->findText(QStringLiteral("30")), -1);
    }
    EXPECT_EQ(groupField(30, "descuser").toString(), QStringLiteral("ABCD"));
    EXPECT_EQ(groupField(30, "v0t").toDouble(), 280.5);  // the locale's decimal comma
    EXPECT_EQ(gradeRowsUnlike(5), 0);

    // The command queued after No runs once the dialog closes.
    if (!yes)
        QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
    waitFor([] { return glCutDataNr == 9; }, yes ? 300 : 5000);
    EXPECT_EQ(glCutDataNr, yes ? 0 : 9);
}

INSTANTIATE_TEST_SUITE_P(Answers, OwnGroupRestart, ::testing::Values(Answer::No, Answer::Yes));

TEST_F(OwnGroup, RedefiningAListedGroupSelectsItOnThePage) {
    startWith(QStringLiteral("UPDATE MatGroup SET descuser = 'Old' WHERE matgroupid = 30"));
    ASSERT_TRUE(gvUserMatGroup);
    frmMain().milling().ui->lstCutter->addItem(QStringLiteral("family"));  // the page re-runs
    calls.clear();
    // Through the material-group dialog: the access code, the add button, the save.
    SaveSetting(QStringLiteral("GroupAccessCode"), QStringLiteral("Cut"));
    bool saved = false;
    whileOpen([&] {
        mi_frmMatGroup& groups = frmMatGroup();
        EXPECT_EQ(groups.gridMatGroup()->textMatrix(21, 1), QStringLiteral("Old"));
        groups.Frame1_DblClick();
        QTest::keyClicks(groups.findChild<QLineEdit*>(QStringLiteral("Text1")), "CUT");
        QTest::keyClick(groups.findChild<QLineEdit*>(QStringLiteral("Text1")), Qt::Key_Return);
        whileOpen([&] {
            EXPECT_TRUE(groups.isHidden());
            // A named group opens on itself with its own speeds.
            EXPECT_EQ(box("TxtNewMat")->text(), QStringLiteral("Old"));
            EXPECT_TRUE(dialog().detailSetShown());
            EXPECT_EQ(control<QComboBox>("MatTypSel")->currentIndex(), 20);
            typeName(QStringLiteral("New"));
            chooseBase(12);
            setSpeeds(QStringLiteral("150"), QStringLiteral("300"), QStringLiteral("120"));
            save();
            saved = dialog().isHidden();
        });
        QTest::mouseClick(groups.findChild<QPushButton*>(QStringLiteral("Command4")),
                          Qt::LeftButton);
    });
    ShowMatGroupDialog(0);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(ui().questions.empty());
    EXPECT_EQ(frmMain().lstMatGroup(0)->currentText(), QStringLiteral("30"));
    EXPECT_EQ(calls, QStringList{QStringLiteral("miUpdateLstSort(MatGroup)")});
    EXPECT_EQ(gradeRowsUnlike(12), 0);
    EXPECT_EQ(groupField(30, "basegroup").toInt(), 12);
    // The group grid was cleared; the next opening shows the new name.
    QString shown;
    whileOpen([&] { shown = frmMatGroup().gridMatGroup()->textMatrix(21, 1); });
    ShowMatGroupDialog(0);
    EXPECT_EQ(shown, QStringLiteral("New"));
}

}  // namespace
