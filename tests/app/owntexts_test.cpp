// The program's own texts in German and English: the table, the texts with arguments, and the
// places that make them (checked arithmetic, the database layer, the pending error, describe).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <stdexcept>

#include "calccheck.h"
#include "calcvalue.h"
#include "database.h"
#include "formregistry.h"
#include "globals.h"
#include "mi_frmMain.h"
#include "owntexts.h"
#include "pendingerror.h"
#include "settings.h"
#include "shutdown.h"
#include "tabcontrol.h"
#include "testenv.h"
#include "tu_pageTurning.h"
#include "turning.h"

namespace marlevo {
namespace {

// The language for one test; module data is left as it was found.
class OwnTexts : public ::testing::Test {
protected:
    void TearDown() override { gsLanguage.clear(); }
};

QString calcFailure(const std::function<void()>& f) {
    try {
        f();
    } catch (const CalcFailure& failure) {
        return failure.description;
    }
    return QStringLiteral("(no failure)");
}

QString dbFailure(db::ErrorKind kind, const QString& detail = {}) {
    try {
        db::raise(kind, detail);
    } catch (const db::DbError& e) {
        return e.text();
    }
    return {};
}

TEST_F(OwnTexts, EachTextInGermanAndInEnglish) {
    const struct {
        const char* english;
        const char* german;
    } cases[] = {
        {"Division by zero", "Division durch Null"},
        {"No current record.", "Kein aktueller Datensatz."},
        {"Type mismatch", "Typen unverträglich"},
        {"Subscript out of range", "Index außerhalb des gültigen Bereichs"},
        {"Overflow", "Überlauf"},
        {"Invalid procedure call or argument",
         "Ungültiger Prozeduraufruf oder ungültiges Argument"},
        // Arguments: the numbers stay, the words inside are German too.
        {"Invalid procedure call or argument (square root of -2)",
         "Ungültiger Prozeduraufruf oder ungültiges Argument (Quadratwurzel aus -2)"},
        {"Invalid procedure call or argument (relative feed -200 %)",
         "Ungültiger Prozeduraufruf oder ungültiges Argument (relativer Vorschub -200 %)"},
        {"Invalid procedure call or argument (diameter of 0 mm)",
         "Ungültiger Prozeduraufruf oder ungültiges Argument (Durchmesser von 0 mm)"},
        {"Relative speed of 150 % is beyond -100 % to 100 %",
         "Relative Schnittgeschwindigkeit von 150 % liegt außerhalb von -100 % bis 100 %"},
        {"Default chip thickness row 4 beyond the 3 result rows",
         "Vorgabezeile 4 der Spanungsdicke liegt hinter den 3 Ergebniszeilen"},
        {"The host file /data/bx host.mda is in use by another program.",
         "Die Host-Datei /data/bx host.mda wird von einem anderen Programm verwendet."},
        {"The host file /d/bxhost.mda is empty or is not a database.",
         "Die Host-Datei /d/bxhost.mda ist leer oder keine Datenbank."},
        {"The host file /d/bxhost.mda is not writable.",
         "Die Host-Datei /d/bxhost.mda ist nicht beschreibbar."},
        // The engine's own message stays as the engine gives it; the wording around it does not.
        {"The host file /d/h.mda cannot be opened: disk I/O error",
         "Die Host-Datei /d/h.mda kann nicht geöffnet werden: disk I/O error"},
        {"The report file /d/report.txt cannot be written: No space left on device",
         "Die Berichtsdatei /d/report.txt kann nicht geschrieben werden: No space left on device"},
        // An argument that looks like a placeholder is taken as it is.
        {"The host file /d/%1.mda cannot be found.",
         "Die Host-Datei /d/%1.mda wurde nicht gefunden."},
        // Not the program's own wording: unchanged in both languages.
        {"no such table: host.CutData", "no such table: host.CutData"},
        {"qryCutter: database is locked", "qryCutter: database is locked"},
        {"Division by zero!", "Division by zero!"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        const QString english = QString::fromUtf8(c.english);
        const QString german = QString::fromUtf8(c.german);
        EXPECT_EQ(ownText(english, u"44"), german);
        EXPECT_EQ(ownText(english, u"83"), english);
        EXPECT_EQ(ownText(german, u"44"), german);  // made German once, it stays so
    }
}

// Every entry: a German form of its own, with the same arguments; no English text twice.
TEST_F(OwnTexts, TheTableIsComplete) {
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QSet<QString> seen;
    for (const OwnText& t : ownTexts()) {
        const QString english = QString::fromUtf8(t.english);
        const QString german = QString::fromUtf8(t.german);
        SCOPED_TRACE(english.toStdString());
        EXPECT_FALSE(seen.contains(english));
        seen.insert(english);
        EXPECT_NE(german, english);
        QStringList inEnglish, inGerman;
        for (const auto& m : placeholder.globalMatch(english)) inEnglish << m.captured();
        for (const auto& m : placeholder.globalMatch(german)) inGerman << m.captured();
        inEnglish.sort();
        inGerman.sort();
        EXPECT_EQ(inEnglish, inGerman);
        // Each text is found as made, with arguments filled in.
        QString made = english, expected = german;
        for (int n = 1; n <= 9; ++n) {
            const QString mark = QStringLiteral("%%1").arg(n);
            made.replace(mark, QStringLiteral("<%1>").arg(n));
            expected.replace(mark, QStringLiteral("<%1>").arg(n));
        }
        EXPECT_EQ(ownText(made, u"44"), expected);
    }
}

// The texts are made in the language the program runs in at that moment; a switch of the
// language needs nothing else.
TEST_F(OwnTexts, MadeInTheCurrentLanguage) {
    for (const char* language : {"44", "83", "44"}) {
        gsLanguage = QString::fromLatin1(language);
        const bool german = gsLanguage == QLatin1String("44");
        SCOPED_TRACE(language);

        EXPECT_EQ(calcFailure([] { divide(1, 0); }),
                  german ? "Division durch Null" : "Division by zero");
        EXPECT_EQ(calcFailure([] { root(-2); }),
                  german
                      ? "Ungültiger Prozeduraufruf oder ungültiges Argument (Quadratwurzel aus -2)"
                      : "Invalid procedure call or argument (square root of -2)");
        EXPECT_EQ(calcFailure([] { need(CalcValue::fail(QStringLiteral("No current record."))); }),
                  german ? "Kein aktueller Datensatz." : "No current record.");
        EXPECT_EQ(calcFailure([] { need(CalcValue{}); }),
                  german ? "Unzulässige Verwendung von Null" : "Invalid use of Null");

        EXPECT_EQ(dbFailure(db::ErrorKind::NoCurrentRecord),
                  german ? "Kein aktueller Datensatz." : "No current record.");
        EXPECT_EQ(dbFailure(db::ErrorKind::ItemNotFound, QStringLiteral("HM7")),
                  german ? "Element in dieser Auflistung nicht gefunden. (HM7)"
                         : "Item not found in this collection. (HM7)");

        EXPECT_EQ(describe(std::out_of_range("Subscript out of range")),
                  german ? "Index außerhalb des gültigen Bereichs" : "Subscript out of range");
        setPendingError(std::invalid_argument("Invalid procedure call or argument"));
        EXPECT_EQ(pendingError().number, kErrInvalidCall);
        EXPECT_EQ(pendingError().description,
                  german ? "Ungültiger Prozeduraufruf oder ungültiges Argument"
                         : "Invalid procedure call or argument");
        clearPendingError();
    }
}

// Through the turning page of the running program: a diameter of 0 typed and Enter pressed ends
// the calculation in its failure box, worded in the language the program runs in.
class OwnTextsOnAPage : public test::AppTest {};

TEST_F(OwnTextsOnAPage, CalculationFailureBoxInTheProgramsLanguage) {
    const struct {
        const char* language;
        const char* shown;
    } cases[] = {
        {"44", "Ungültiger Prozeduraufruf oder ungültiges Argument (Durchmesser von 0 mm)\n"},
        {"83", "Invalid procedure call or argument (diameter of 0 mm)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(SaveSetting(QStringLiteral("Language"), QString::fromLatin1(c.language)));
        ASSERT_TRUE(SaveSetting(QStringLiteral("DBPath"), env().catalogueCopy(c.language)));
        ASSERT_FALSE(runMain(QStringLiteral("1001,411,410,1,Show,1102,20")).ended);
        ASSERT_NE(TuPage(), nullptr);
        frmMain().show();
        frmMain().tabMarlevo()->setCurrentIndex(1);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
        ui().messages.clear();

        QLineEdit* diameter = TuPage()->ui->tu_txtDiameter;
        diameter->setFocus();
        diameter->selectAll();
        QTest::keyClicks(diameter, QStringLiteral("0"));
        QTest::keyClick(diameter, Qt::Key_Return);
        const QStringList shown = ui().messageTexts();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8(c.shown))) << shown[0].toStdString();

        endRun();
    }
}

}  // namespace
}  // namespace marlevo
