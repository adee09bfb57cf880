// The shared report output: the report dialog, the report file's bytes and the printed layout
// (printed into a PDF and read back with pdftotext).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

#include "database.h"
#include "dbsupport.h"
#include "filesizelimit.h"
#include "gen_frmReport.h"
#include "globals.h"
#include "modal.h"
#include "pdfprinter.h"
#include "report_fixture.h"
#include "reportoutput.h"
#include "testenv.h"
#include "texts.h"

namespace marlevo {
namespace {

using test::child;
using test::txt;

// Runs `answer` on the report dialog once it is open, then shows it.
QString answerDialog(const std::function<void(gen_frmReport&)>& answer) {
    test::answerModal<gen_frmReport>(answer);
    return ShowReportDialog(nullptr);
}

class ReportTest : public test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        test::openProgramDatabase(env().catalogueCopy());
        pdf_ = env().root() + QStringLiteral("/report.pdf");
        setReportPrinterFactory(pdfReportPrinter(pdf_));
    }
    void TearDown() override {
        setReportPrinterFactory({});
        setReportFileSync({});
        AppTest::TearDown();
    }

    QByteArray reportBytes() const { return test::readFileBytes(reportFilePath()); }
    static QString reportFolder() { return QFileInfo(reportFilePath()).absolutePath(); }

    // A report that failed: the old file as it was, nothing left beside it, and one message that
    // names the file and the reason (`error`) and never claims the file written.
    void expectOldFileKept(const QByteArray& old, const QStringList& filesBefore, int error) {
        EXPECT_EQ(reportBytes(), old);
        EXPECT_EQ(test::filesIn(reportFolder()), filesBefore);
        ASSERT_EQ(ui().messages.size(), 1u);
        const QString message = ui().messages[0].text;
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(reportFilePath())))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLocal8Bit(std::strerror(error))))
            << message.toStdString();
        EXPECT_FALSE(message.contains(txt(5007))) << message.toStdString();
    }
    // The messages after a report written to the file: the end message alone.
    static QStringList writtenMessages() {
        return {QDir::toNativeSeparators(reportFilePath()) + u' ' + txt(5007)};
    }

    // The text of the printed PDF, laid out as on paper.
    QString pdfText(const QString& mode = QStringLiteral("-layout")) const {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return {};
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {mode, pdf_, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    struct Word {
        double xMin, yMin;
        QString text;
    };
    // The words of the PDF with their boxes (points from the top left of the page), per page.
    std::vector<std::vector<Word>> pdfWords() const {
        std::vector<std::vector<Word>> pages;
        static const QRegularExpression word(
            QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
        for (const QString& line : pdfText(QStringLiteral("-bbox")).split(u'\n')) {
            if (line.contains(QLatin1String("<page ")))
                pages.emplace_back();
            const auto m = word.match(line);
            if (m.hasMatch() && !pages.empty())
                pages.back().push_back(
                    {m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
        }
        return pages;
    }
    bool havePdfToText() const {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }

    QString pdf_;
};

TEST_F(ReportTest, DialogSetsTargetAndTypeFromRealInput) {
    // Down in the type list, the file option clicked, Enter: OK.
    EXPECT_EQ(answerDialog([](gen_frmReport& d) {
                  EXPECT_EQ(d.windowTitle(), txt(5000));
                  EXPECT_EQ(child<QComboBox>(d, "lstReportType")->currentIndex(), 0);
                  EXPECT_EQ(child<QComboBox>(d, "lstReportType")->itemText(1), txt(5006));
                  EXPECT_TRUE(child<QRadioButton>(d, "optPrinter")->isChecked());
                  QTest::keyClick(child<QComboBox>(d, "lstReportType"), Qt::Key_Down);
                  QTest::mouseClick(child<QRadioButton>(d, "optFile"), Qt::LeftButton, {},
                                    child<QRadioButton>(d, "optFile")->rect().center());
                  QTest::keyClick(&d, Qt::Key_Return);
              }),
              QStringLiteral("File"));
    EXPECT_EQ(giReportType, 1);

    // Escape: "Cancel", the type stays.
    EXPECT_EQ(answerDialog([](gen_frmReport& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
              QStringLiteral("Cancel"));
    EXPECT_EQ(giReportType, 1);

    // The dialog opens afresh: printer and the first type; the OK button clicked.
    EXPECT_EQ(answerDialog([](gen_frmReport& d) {
                  QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
              }),
              QStringLiteral("Printer"));
    EXPECT_EQ(giReportType, 0);

    // The close box and the Cancel button.
    EXPECT_EQ(answerDialog([](gen_frmReport& d) { d.close(); }), QStringLiteral("Cancel"));
    EXPECT_EQ(answerDialog([](gen_frmReport& d) {
                  QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
              }),
              QStringLiteral("Cancel"));
}

TEST_F(ReportTest, FileLinesKeepTheirColumns) {
    const QString forty(40, u'L');
    gsReportTarget = QStringLiteral("File");
    writeReport([&](ReportOutput& out) {
        out.PrintOut(QStringLiteral("Title"), {}, true, true);
        out.PrintOut({}, {}, false, false);
        out.PrintOut(QStringLiteral("Cutting speed"), QStringLiteral("250"), false, false);
        out.PrintOut(forty, QStringLiteral("v40"), false, false);
        out.PrintOut(forty + QStringLiteral("XY"), QStringLiteral("v42"), false, false);
        out.PrintOut(forty + QStringLiteral("XY"), {}, false, false);
        out.PrintOut({}, QStringLiteral("lost"), false, false);  // no label: an empty line
        out.PrintOut(QStringLiteral("Schnittgeschwindigkeit für Stahl"), QStringLiteral("1,5"),
                     false, false);
    });
    const QByteArray pad15(15, ' ');
    const QByteArray expected = pad15 + "Title\r\n" + "\r\n" + pad15 + "Cutting speed" +
                                QByteArray(27, ' ') + "250\r\n" + pad15 + forty.toUtf8() +
                                "v40\r\n" + pad15 + forty.toUtf8() + "XY v42\r\n" + pad15 +
                                forty.toUtf8() + "XY\r\n" + "\r\n" + pad15 +
                                QString::fromUtf8("Schnittgeschwindigkeit für Stahl").toUtf8() +
                                QByteArray(8, ' ') + "1,5\r\n";
    EXPECT_EQ(reportBytes(), expected);
    // The value of a 40-character label starts in column 56.
    EXPECT_EQ(reportBytes().split('\n').at(3).indexOf("v40"), 55)
        << reportBytes().split('\n').at(3).toStdString();

    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(ui().messages[0].text, QDir::toNativeSeparators(reportFilePath()) + u' ' + txt(5007));
    EXPECT_EQ(ui().messages[0].icon, MsgIcon::Information);
    EXPECT_TRUE(reportFilePath().endsWith(QLatin1String("/report.txt")));
    EXPECT_EQ(QFileInfo(reportFilePath()).absolutePath(), QFileInfo(gsDBPath).absolutePath());
}

TEST_F(ReportTest, FileIsReplacedOnlyByACompleteReport) {
    gsReportTarget = QStringLiteral("File");
    writeReport([](ReportOutput& out) {
        out.printLine(QStringLiteral("first"), false, false, ReportFace::FixedPitch);
    });
    writeReport([](ReportOutput& out) {
        out.printLine(QStringLiteral("second"), false, false, ReportFace::FixedPitch);
    });
    EXPECT_EQ(reportBytes(), QByteArray("second\r\n"));  // overwritten, one column, no indent

    // A report that fails half-way: one message, no end message, the old file stays.
    ui().messages.clear();
    writeReport([](ReportOutput& out) {
        out.printLine(QStringLiteral("third"), false, false, ReportFace::FixedPitch);
        throw ReportError("The grid has no current row.");
    });
    EXPECT_EQ(reportBytes(), QByteArray("second\r\n"));
    EXPECT_EQ(ui().messageTexts(), QStringList{QStringLiteral("The grid has no current row.")});

    // Cancel writes nothing and shows nothing.
    ui().messages.clear();
    gsReportTarget = QStringLiteral("Cancel");
    bool ran = false;
    writeReport([&](ReportOutput&) { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(ui().messages.empty());
    EXPECT_EQ(reportBytes(), QByteArray("second\r\n"));
}

TEST_F(ReportTest, FileThatCannotBeWrittenIsNeverReportedWritten) {
    // The report file's place is taken by a folder: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(reportFilePath() + QStringLiteral("/inside")));
    gsReportTarget = QStringLiteral("File");
    writeReport([](ReportOutput& out) { out.PrintOut(QStringLiteral("x"), {}, false, false); });
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QLatin1String("report.txt")));
    EXPECT_FALSE(ui().messages[0].text.contains(txt(5007)));
    EXPECT_TRUE(QFileInfo(reportFilePath()).isDir());

    // A database folder that is gone.
    ui().messages.clear();
    gsDBPath = env().root() + QStringLiteral("/gone/bx32.mda");
    writeReport([](ReportOutput& out) { out.PrintOut(QStringLiteral("x"), {}, false, false); });
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_FALSE(ui().messages[0].text.contains(txt(5007)));
}

// A disk that fills up while the report is written (the file-size limit stands in for it):
// where the write fails, at the first line, in the last bytes or beyond the write buffer, the
// old file stays byte for byte, nothing is left beside it and the one message names the file
// and the reason, never claiming it written.
TEST_F(ReportTest, AFullDiskKeepsTheOldFileAndSaysWhy) {
    const struct {
        const char* name;
        rlim_t limit;
        int lines;
    } cases[] = {
        {"nothing fits", 0, 3},
        {"the last bytes do not fit", 30, 3},
        {"beyond the buffer", 40000, 2000},
    };
    const QByteArray old = "old report\r\nkept\r\n";
    gsReportTarget = QStringLiteral("File");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::writeFile(reportFilePath(), old);
        const QStringList before = test::filesIn(reportFolder());
        ui().messages.clear();
        {
            const test::FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.ok());
            writeReport([&](ReportOutput& out) {
                for (int i = 0; i < c.lines; ++i)
                    out.PrintOut(QStringLiteral("Line %1").arg(i), QStringLiteral("1.5"), false,
                                 false);
            });
        }
        expectOldFileKept(old, before, EFBIG);
    }
}

// The disk fills up inside the report's last line, where no later write would fail: that line's
// short write is followed by another, which fails, so a cut report never replaces the old one.
TEST_F(ReportTest, AFullDiskInsideTheLastLineKeepsTheOldFile) {
    const QByteArray old = "old report\r\nkept\r\n";
    const QString first = QStringLiteral("first line");
    const QString last = QStringLiteral("the last line");
    const struct {
        const char* name;
        std::function<void(ReportOutput&, const QString&)> write;
        QByteArray lineBytes;  // a line as it stands in the file
    } writers[] = {
        {"thread report line",
         [](ReportOutput& out, const QString& line) {
             out.printLine(line, false, false, ReportFace::FixedPitch);
         },
         {}},
        {"results report line",
         [](ReportOutput& out, const QString& line) { out.PrintOut(line, {}, false, false); },
         QByteArray(15, ' ')},
    };
    gsReportTarget = QStringLiteral("File");
    for (const auto& w : writers) {
        const qint64 head = (w.lineBytes + first.toUtf8() + "\r\n").size();
        const qint64 whole = head + (w.lineBytes + last.toUtf8() + "\r\n").size();
        const struct {
            const char* name;
            qint64 limit;
        } cuts[] = {
            {"nothing of the last line fits", head},
            {"the cut inside its text", head + w.lineBytes.size() + 4},
            {"its line end does not fit", whole - 2},
            {"only its line feed is missing", whole - 1},
        };
        for (const auto& c : cuts) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            test::writeFile(reportFilePath(), old);
            const QStringList before = test::filesIn(reportFolder());
            ui().messages.clear();
            {
                const test::FileSizeLimit limit(static_cast<rlim_t>(c.limit));
                ASSERT_TRUE(limit.ok());
                writeReport([&](ReportOutput& out) {
                    w.write(out, first);
                    w.write(out, last);
                });
            }
            expectOldFileKept(old, before, EFBIG);
        }
        // With room for every byte the same report is written.
        ui().messages.clear();
        {
            const test::FileSizeLimit limit(static_cast<rlim_t>(whole));
            ASSERT_TRUE(limit.ok());
            writeReport([&](ReportOutput& out) {
                w.write(out, first);
                w.write(out, last);
            });
        }
        EXPECT_EQ(reportBytes().size(), whole);
        EXPECT_EQ(ui().messageTexts(), writtenMessages());
    }
}

// The file's bytes as they are on its descriptor.
QByteArray bytesOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return {};
    QByteArray bytes(qsizetype(st.st_size), '\0');
    return ::pread(fd, bytes.data(), size_t(bytes.size()), 0) == st.st_size ? bytes : QByteArray();
}

// The complete report is flushed to the disk before it takes the old file's place. A flush that
// fails (an I/O error of the disk, which only the flush reports) keeps the old file byte for
// byte, and the one message names the file and the reason, never claiming it written.
TEST_F(ReportTest, AFailedFlushToTheDiskKeepsTheOldFileAndSaysWhy) {
    const QByteArray old = "old report\r\nkept\r\n";
    test::writeFile(reportFilePath(), old);
    const QStringList before = test::filesIn(reportFolder());
    const auto twoLines = [](ReportOutput& out) {
        out.printLine(QStringLiteral("first"), false, false, ReportFace::FixedPitch);
        out.PrintOut(QStringLiteral("second"), QStringLiteral("2"), false, false);
    };
    const QByteArray expected =
        "first\r\n" + QByteArray(15, ' ') + "second" + QByteArray(34, ' ') + "2\r\n";

    int syncs = 0;
    QByteArray flushed;  // the new file's bytes when it was flushed
    QByteArray inPlace;  // the report file then
    setReportFileSync([&](int fd) {
        ++syncs;
        flushed = bytesOf(fd);
        inPlace = reportBytes();
        errno = EIO;
        return -1;
    });
    gsReportTarget = QStringLiteral("File");
    writeReport(twoLines);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(flushed, expected);  // every line, and before the file is put in place
    EXPECT_EQ(inPlace, old);
    expectOldFileKept(old, before, EIO);

    // The flush that succeeds (the real one): the report replaces the old file.
    syncs = 0;
    ui().messages.clear();
    setReportFileSync([&](int fd) {
        ++syncs;
        return ::fsync(fd);
    });
    writeReport(twoLines);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(reportBytes(), expected);
    EXPECT_EQ(ui().messageTexts(), writtenMessages());

    // A printed report has no file to flush.
    syncs = 0;
    ui().messages.clear();
    gsReportTarget = QStringLiteral("Printer");
    writeReport(twoLines);
    EXPECT_EQ(syncs, 0);
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();
}

TEST_F(ReportTest, NoPrinterIsAMessageNeverASuccess) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    setReportPrinterFactory({});  // the program's own: the default printer
    gsReportTarget = QStringLiteral("Printer");
    writeReport([](ReportOutput& out) { out.PrintOut(QStringLiteral("x"), {}, false, false); });
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_FALSE(ui().messages[0].text.contains(txt(5007)));
}

TEST_F(ReportTest, PrintedLinesStandInTheirColumnsAndRows) {
    gsReportTarget = QStringLiteral("Printer");
    writeReport([](ReportOutput& out) {
        out.PrintOut(QStringLiteral("Header"), {}, true, true);
        out.PrintOut({}, {}, false, false);
        out.PrintOut(QStringLiteral("Speed"), QStringLiteral("250"), false, false);
        out.PrintOut(QStringLiteral("Feed"), QStringLiteral("0.12"), false, false);
    });
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();
    EXPECT_EQ(gvReportLine.toInt(), 12);
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext missing";

    const QStringList lines = pdfText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QLatin1String("Header")));
    EXPECT_TRUE(lines[1].contains(QRegularExpression(QStringLiteral("Speed +250"))));
    EXPECT_TRUE(lines[2].contains(QRegularExpression(QStringLiteral("Feed +0.12"))));

    const auto pages = pdfWords();
    ASSERT_EQ(pages.size(), 1u);
    const auto at = [&](const char* text) {
        for (const Word& w : pages[0])
            if (w.text == QLatin1String(text))
                return w;
        ADD_FAILURE() << "not printed: " << text;
        return Word{0, 0, {}};
    };
    // Labels 1.25 in (90 pt) from the printable area's left, values 40/12 in (240 pt); rows
    // 12 pt apart, the empty line counted.
    const double left = at("Speed").xMin - 90;  // the printable area's edge
    EXPECT_GE(left, 0);
    EXPECT_NEAR(at("Header").xMin, left + 90, 1.0);
    EXPECT_NEAR(at("Feed").xMin, left + 90, 1.0);
    EXPECT_NEAR(at("250").xMin, left + 240, 1.0);
    EXPECT_NEAR(at("0.12").xMin, left + 240, 1.0);
    EXPECT_NEAR(at("Feed").yMin - at("Speed").yMin, 12, 0.5);
    EXPECT_NEAR(at("250").yMin, at("Speed").yMin, 1.0);
}

TEST_F(ReportTest, PrinterBreaksPagesAndEveryReportStartsAtRowEight) {
    gsReportTarget = QStringLiteral("Printer");
    const auto lines = [](int n) {
        return [n](ReportOutput& out) {
            for (int i = 1; i <= n; ++i)
                out.printLine(QStringLiteral("L%1").arg(i), false, false, ReportFace::FixedPitch);
        };
    };
    writeReport(lines(3));
    const double firstTop = havePdfToText() ? pdfWords().at(0).at(0).yMin : 0;

    writeReport(lines(100));  // more rows than an A4 page holds
    EXPECT_TRUE(ui().messages.empty()) << ui().messageTexts().join(u'|').toStdString();
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext missing";
    const auto pages = pdfWords();
    ASSERT_EQ(pages.size(), 2u);
    // A second report starts at row 8 again, and so does the second page.
    EXPECT_NEAR(pages[0].at(0).yMin, firstTop, 0.5);
    EXPECT_NEAR(pages[1].at(0).yMin, firstTop, 0.5);
    QStringList all;
    for (const auto& page : pages)
        for (const auto& word : page) all << word.text;
    QStringList expected;
    for (int i = 1; i <= 100; ++i) expected << QStringLiteral("L%1").arg(i);
    EXPECT_EQ(all, expected);  // nothing lost below the page end, in order
    // Every row on the paper.
    EXPECT_LT(pages[0].back().yMin, 842 - 12);
}

}  // namespace
}  // namespace marlevo
