// Qt's own texts (the standard buttons of message boxes and of the input box the pitch prompt
// uses, the file dialog) in the language the program runs in: German for 44, English for 83
// and for a language Qt has no texts of; each start sets them anew.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "gui_fixture.h"
#include "qtuserinterface.h"
#include "startup.h"

using namespace marlevo;
using namespace marlevo::test;

namespace {

QString shown(const QAbstractButton* button) {
    return button ? QString(button->text()).remove(u'&') : QStringLiteral("(none)");
}

QStringList buttons(const QDialogButtonBox* box) {
    QStringList out;
    for (const QAbstractButton* b : box->buttons()) out << shown(b);
    out.sort();
    return out;
}

struct QtTexts {
    const char* language;
    QStringList question;  // Yes, No
    QString ok;
    QStringList input;  // the input box's buttons, sorted
    QString fileOpen;   // the file dialog's accept button
    QString fileName;   // its label of the file name
};

class QtOwnTexts : public MainWindowTest, public ::testing::WithParamInterface<QtTexts> {};

TEST_P(QtOwnTexts, StandardButtonsAndTheFileDialogSpeakTheLanguage) {
    const QtTexts& t = GetParam();
    start(QString::fromLatin1(t.language));

    const auto question = makeMessageBox(QStringLiteral("?"), MsgIcon::Critical, {},
                                         QMessageBox::Yes | QMessageBox::No, &frmMain());
    EXPECT_EQ((QStringList{shown(question->button(QMessageBox::Yes)),
                           shown(question->button(QMessageBox::No))}),
              t.question);
    const auto message =
        makeMessageBox(QStringLiteral("!"), MsgIcon::None, {}, QMessageBox::Ok, &frmMain());
    EXPECT_EQ(shown(message->button(QMessageBox::Ok)), t.ok);

    const auto input = makeInputBox(QStringLiteral("Pitch"), {}, {}, &frmMain());
    input->show();  // the input box makes its buttons as it shows
    const auto* inputButtons = input->findChild<QDialogButtonBox*>();
    ASSERT_NE(inputButtons, nullptr);
    EXPECT_EQ(buttons(inputButtons), t.input);
    input->hide();

    QFileDialog files(&frmMain());
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    const auto* fileButtons = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(fileButtons, nullptr);
    EXPECT_EQ(shown(fileButtons->button(QDialogButtonBox::Open)), t.fileOpen);
    const auto* fileNameLabel = files.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(fileNameLabel, nullptr);
    EXPECT_EQ(fileNameLabel->text().remove(u'&'), t.fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, QtOwnTexts,
    ::testing::Values(
        QtTexts{"44", {"Ja", "Nein"}, "OK", {"Abbrechen", "OK"}, "Öffnen", "Dateiname:"},
        QtTexts{"83", {"Yes", "No"}, "OK", {"Cancel", "OK"}, "Open", "File name:"},
        // A language code Qt has no texts for keeps Qt's English.
        QtTexts{"7", {"Yes", "No"}, "OK", {"Cancel", "OK"}, "Open", "File name:"}),
    [](const ::testing::TestParamInfo<QtTexts>& info) {
        return std::string("language") + info.param.language;
    });

// Each call replaces what the one before installed: a later English start has no German left.
TEST(QtTranslations, EachCallReplacesTheOneBefore) {
    const auto yes = [] {
        return shown(makeMessageBox(QStringLiteral("?"), MsgIcon::None, {},
                                    QMessageBox::Yes | QMessageBox::No, nullptr)
                         ->button(QMessageBox::Yes));
    };
    for (const auto& [language, expected] :
         {std::pair{"44", "Ja"}, std::pair{"83", "Yes"}, std::pair{"44", "Ja"},
          std::pair{"44", "Ja"}, std::pair{"83", "Yes"}}) {
        SCOPED_TRACE(language);
        installQtTranslations(QString::fromLatin1(language));
        EXPECT_EQ(yes(), QString::fromLatin1(expected));
    }
}

}  // namespace
