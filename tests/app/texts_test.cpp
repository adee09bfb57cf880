// Texts by id, the numbered messages and the captions of a window from its Tags.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "database.h"
#include "formtexts.h"
#include "globals.h"
#include "pendingerror.h"
#include "shutdown.h"
#include "testenv.h"
#include "texts.h"

namespace marlevo {
namespace {

using test::AppTest;

// A copy of the catalogue with texts of known wording, opened the way Main opens it.
class Texts : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        const QString db = env().catalogueCopy();
        test::execSql(
            db, QStringLiteral("INSERT OR REPLACE INTO Resource (ID, CountryCode, Caption) VALUES "
                               "(118, '83', 'T118'), (119, '83', 'T119'), (120, '83', 'T120'), "
                               "(121, '83', 'T121'), (122, '83', 'T122'), (132, '83', 'T132'), "
                               "(145, '83', 'T145'), (127, '83', 'OK'), (127, '44', 'OK de'), "
                               "(990001, '44', 'only German'), (990002, '83', NULL), "
                               "(990010, '83', 'Window title'), (990011, '83', '<b>plain</b>'), "
                               "(990012, '83', 'Group title'), (990013, '83', 'Check'), (990014, "
                               "'83', 'Radio');"));
        gsLanguage = QStringLiteral("83");
        gdbData = db::Database::open(db);
        OpenTextTable();
    }
};

TEST_F(Texts, GetTextSeeksIdAndLanguage) {
    EXPECT_EQ(GetText(127), QVariant(QStringLiteral("OK")));
    gsLanguage = QStringLiteral("44");
    EXPECT_EQ(GetText(127), QVariant(QStringLiteral("OK de")));
    EXPECT_EQ(GetText(990001), QVariant(QStringLiteral("only German")));
    gsLanguage = QStringLiteral("83");
    // No fallback to another language: an empty text, not an empty field.
    const QVariant missing = GetText(990001);
    EXPECT_TRUE(missing.isValid());
    EXPECT_EQ(missing.toString(), QString());
    EXPECT_EQ(GetText(-1).toString(), QString());
    // A Caption that is empty in the table comes back as an empty field.
    EXPECT_TRUE(GetText(990002).isNull());
}

TEST_F(Texts, GetTextNeverFails) {
    grsResource.close();
    EXPECT_EQ(GetText(127).toString(), QString());
    grsResource = db::Recordset();
    EXPECT_EQ(GetText(127).toString(), QString());
}

TEST_F(Texts, NumberedMessages) {
    const struct {
        int number;
        const char* value;
        const char* shown;
    } cases[] = {
        {1003, "", "T118"},         {1004, "12.5", "T119 12.5 T121"},
        {1005, "3", "T120 3 T121"}, {1006, "", "T122"},
        {1007, "", "T132"},         {1008, "", "T145"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        setPendingError(3021, QStringLiteral("No current record."));
        ui().messages.clear();
        HandleError(c.number, QString::fromLatin1(c.value));
        ASSERT_EQ(ui().messages.size(), 1u);
        EXPECT_EQ(ui().messages[0].text, QString::fromLatin1(c.shown));
        EXPECT_EQ(ui().messages[0].icon, MsgIcon::None);
        EXPECT_EQ(ui().messages[0].caption, QString());  // the application title
        EXPECT_EQ(pendingError().number, 0);             // cleared
    }
}

TEST_F(Texts, OtherNumbersShowThePendingErrorAndKeepIt) {
    try {
        db::Database::open(env().root() + QStringLiteral("/missing.mda"));
    } catch (const std::exception& e) {
        setPendingError(e);
    }
    const PendingError pending = pendingError();
    EXPECT_EQ(pending.number, 3024);
    HandleError(3051);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text, pending.description);
    EXPECT_EQ(pendingError().number, pending.number);
}

TEST_F(Texts, SetFormTextsCaptionsTaggedControlsInOrder) {
    QDialog window;
    window.setWindowTitle(QStringLiteral("designed"));
    window.setProperty(kTagProperty, QStringLiteral("990010"));
    auto* ok = new QPushButton(QStringLiteral("designed"), &window);
    ok->setProperty(kTagProperty, QStringLiteral("127"));
    auto* pitch = new QLineEdit(QStringLiteral("keep"), &window);
    pitch->setProperty(kTagProperty, QStringLiteral("ONE"));
    auto* numericBox = new QLineEdit(QStringLiteral("keep"), &window);
    numericBox->setProperty(kTagProperty, QStringLiteral("127"));  // no caption: left alone
    auto* label = new QLabel(QStringLiteral("designed"), &window);
    label->setProperty(kTagProperty, QStringLiteral("990011"));
    auto* group = new QGroupBox(QStringLiteral("designed"), &window);
    group->setProperty(kTagProperty, QStringLiteral("990012"));
    auto* check = new QCheckBox(QStringLiteral("designed"), group);
    check->setProperty(kTagProperty, QStringLiteral(" 990013 "));
    auto* radio = new QRadioButton(QStringLiteral("designed"), group);
    radio->setProperty(kTagProperty, QStringLiteral("990013.6"));  // rounds to 990014
    auto* nullText = new QPushButton(QStringLiteral("designed"), &window);
    nullText->setProperty(kTagProperty, QStringLiteral("990002"));
    auto* noRow = new QPushButton(QStringLiteral("designed"), &window);
    noRow->setProperty(kTagProperty, QStringLiteral("990001"));
    auto* untagged = new QPushButton(QStringLiteral("designed"), &window);
    auto* childWindow = new QDialog(&window);
    childWindow->setWindowTitle(QStringLiteral("own"));
    childWindow->setProperty(kTagProperty, QStringLiteral("127"));

    SetFormTexts(&window);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Window title"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_EQ(pitch->text(), QStringLiteral("keep"));
    EXPECT_EQ(numericBox->text(), QStringLiteral("keep"));
    EXPECT_EQ(label->text(), QStringLiteral("<b>plain</b>"));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(group->title(), QStringLiteral("Group title"));
    EXPECT_EQ(check->text(), QStringLiteral("Check"));
    EXPECT_EQ(radio->text(), QStringLiteral("Radio"));
    EXPECT_EQ(nullText->text(), QStringLiteral("designed"));
    EXPECT_EQ(noRow->text(), QString());  // no text in this language: empty
    EXPECT_EQ(untagged->text(), QStringLiteral("designed"));
    EXPECT_EQ(childWindow->windowTitle(), QStringLiteral("own"));
}

TEST_F(Texts, SetFormTextsWithoutTextsKeepsGoing) {
    CloseAllDbs();
    QDialog window;
    window.setProperty(kTagProperty, QStringLiteral("990010"));
    auto* ok = new QPushButton(QStringLiteral("designed"), &window);
    ok->setProperty(kTagProperty, QStringLiteral("127"));
    SetFormTexts(&window);
    EXPECT_EQ(ok->text(), QString());
    SetFormTexts(nullptr);
}

}  // namespace
}  // namespace marlevo
