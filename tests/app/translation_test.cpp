// The program's own texts in German and English: the places that make them (checked arithmetic,
// the database layer, the pending error, describe) and the translation file that holds them.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <functional>
#include <stdexcept>

#include "calccheck.h"
#include "calcvalue.h"
#include "database.h"
#include "formregistry.h"
#include "globals.h"
#include "grid.h"
#include "mi_frmMain.h"
#include "pendingerror.h"
#include "settings.h"
#include "shutdown.h"
#include "startup.h"
#include "tabcontrol.h"
#include "testenv.h"
#include "thr_listing.h"
#include "tu_pageTurning.h"
#include "turning.h"

namespace marlevo {
namespace {

// The language for one test, set as start-up sets it; module data and Qt's translators are left
// as they were found.
class OwnTexts : public ::testing::Test {
protected:
    void startLanguage(const char* language) {
        gsLanguage = QString::fromLatin1(language);
        installQtTranslations(gsLanguage);
    }
    void TearDown() override {
        gsLanguage.clear();
        installQtTranslations(QString::fromLatin1(kDefaultLanguage));
    }
};

// One message of a translation file.
struct TsMessage {
    QString context;
    QString source;
    QString translation;
    bool finished = false;  // no "unfinished", "vanished" or "obsolete" mark
};

QList<TsMessage> readTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    QList<TsMessage> out;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            out.append(TsMessage{context, {}, {}, false});
        } else if (name == u"source" && !out.isEmpty()) {
            out.last().source = xml.readElementText();
        } else if (name == u"translation" && !out.isEmpty()) {
            out.last().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            out.last().translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        ADD_FAILURE() << path.toStdString() << ": " << xml.errorString().toStdString();
    return out;
}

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

// Each text as the program makes it, with its arguments, in a German run and in an English one:
// the words inside a text are German too, and the engine's own message stays as it is.
TEST_F(OwnTexts, EachTextAsMadeInGermanAndInEnglish) {
    const struct {
        std::function<QString()> make;
        const char* english;
        const char* german;
    } cases[] = {
        {[] { return calcFailure([] { divide(1, 0); }); }, "Division by zero",
         "Division durch Null"},
        {[] { return calcFailure([] { single(1e300); }); }, "Overflow", "Überlauf"},
        {[] { return calcFailure([] { root(-2); }); },
         "Invalid procedure call or argument (square root of -2)",
         "Ungültiger Prozeduraufruf oder ungültiges Argument (Quadratwurzel aus -2)"},
        {[] { return calcFailure([] { logarithm(-0.5); }); },
         "Invalid procedure call or argument (logarithm of -0.5)",
         "Ungültiger Prozeduraufruf oder ungültiges Argument (Logarithmus von -0.5)"},
        {[] { return dbFailure(db::ErrorKind::NoCurrentRecord); }, "No current record.",
         "Kein aktueller Datensatz."},
        {[] { return dbFailure(db::ErrorKind::ItemNotFound, QStringLiteral("HM7")); },
         "Item not found in this collection. (HM7)",
         "Element in dieser Auflistung nicht gefunden. (HM7)"},
        // The engine's message given as the detail is not translated.
        {[] { return dbFailure(db::ErrorKind::Engine, QStringLiteral("database is locked")); },
         "Database error (database is locked)", "Datenbankfehler (database is locked)"},
        // An argument that looks like a placeholder is taken as it is.
        {[] { return dbFailure(db::ErrorKind::InvalidPath, QStringLiteral("/d/%1.mda")); },
         "Not a valid path (/d/%1.mda)", "Kein gültiger Pfad (/d/%1.mda)"},
    };
    for (const char* language : {"44", "83"}) {
        startLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.english);
            EXPECT_EQ(c.make(),
                      QString::fromUtf8(language == std::string("44") ? c.german : c.english));
        }
    }
}

// Every text of the translation file has its German form, with the same arguments.
TEST(OwnTextFile, EveryTextHasAGermanForm) {
    const QList<TsMessage> messages = readTs(QStringLiteral(MARLEVO_TS_FILE));
    ASSERT_FALSE(messages.isEmpty());
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    const auto placeholders = [](const QString& text) {
        QStringList found;
        for (const auto& m : placeholder.globalMatch(text)) found << m.captured();
        found.sort();
        return found;
    };
    for (const TsMessage& m : messages) {
        SCOPED_TRACE(m.source.toStdString());
        EXPECT_TRUE(m.finished) << "unfinished";
        EXPECT_FALSE(m.translation.trimmed().isEmpty());
        EXPECT_EQ(placeholders(m.translation), placeholders(m.source));
    }
}

// The file lists exactly the texts the sources mark: a text added to the program without its
// German form, or one left over after its text went away, is found here. lupdate runs on a copy
// with the options the update target uses.
TEST(OwnTextFile, ListsEveryTextOfTheSources) {
    const QString file = QStringLiteral(MARLEVO_TS_FILE);
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("marlevo_de.ts"));
    ASSERT_TRUE(QFile::copy(file, copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(MARLEVO_SOURCE_DIR));
    const QStringList arguments =
        QString::fromUtf8(MARLEVO_LUPDATE_ARGUMENTS).split(u' ', Qt::SkipEmptyParts)
        << QStringLiteral("-ts") << copy;
    lupdate.start(QStringLiteral(MARLEVO_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(60000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const auto sources = [](const QList<TsMessage>& messages) {
        QSet<QString> out;
        for (const TsMessage& m : messages) out.insert(m.context + u'|' + m.source);
        return out;
    };
    const QSet<QString> marked = sources(readTs(copy));
    const QSet<QString> listed = sources(readTs(file));
    EXPECT_EQ(QStringList(QSet(marked).subtract(listed).values()), QStringList())
        << "texts without a German form: run cmake --build build --target update_translations, "
           "then give each its German form in app/translations/marlevo_de.ts";
    EXPECT_EQ(QStringList(QSet(listed).subtract(marked).values()), QStringList())
        << "texts the sources no longer make: run the update target";
}

// A text made in the run's language keeps it on its way to where it is shown: through a failed
// value, a caught exception and the pending error; each start sets the language anew.
TEST_F(OwnTexts, MadeInTheCurrentLanguage) {
    for (const char* language : {"44", "83", "44"}) {
        startLanguage(language);
        const bool german = gsLanguage == QLatin1String("44");
        SCOPED_TRACE(language);

        // A failed conversion, carried by its value to the calculation that needs it.
        EXPECT_EQ(calcFailure([] { need(boxNumber(QStringLiteral("abc"))); }),
                  german ? "Typen unverträglich" : "Type mismatch");
        EXPECT_EQ(calcFailure([] { need(CalcValue{}); }),
                  german ? "Unzulässige Verwendung von Null" : "Invalid use of Null");
        // A widget's failure, described where it is caught.
        const QString gridFailure = [] {
            try {
                Grid grid;
                grid.textMatrix(99, 0);
            } catch (const std::exception& e) {
                return describe(e);
            }
            return QStringLiteral("(no failure)");
        }();
        EXPECT_EQ(gridFailure,
                  german ? "Index außerhalb des gültigen Bereichs" : "Subscript out of range");
        // A failure kept as the pending error.
        try {
            threading::padCell(QStringLiteral("too long"), 2);
        } catch (const std::exception& e) {
            setPendingError(e);
        }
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
