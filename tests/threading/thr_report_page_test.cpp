// The thread page's data listing and NC program from the print and program buttons: the windows
// with the plan's text, the NC length dialog, and both reports to the report file and to the
// printer (printed into a PDF and read back with pdftotext), on a copy of the demo catalogue.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "ThrFlexNew.h"
#include "ThreadFormulas.h"
#include "clicks.h"
#include "database.h"
#include "datacontrol.h"
#include "filesizelimit.h"
#include "gen_frmReport.h"
#include "globals.h"
#include "grid.h"
#include "listselect.h"
#include "modal.h"
#include "pdfprinter.h"
#include "qtprinters.h"
#include "reportfile.h"
#include "reportoutput.h"
#include "testenv.h"
#include "texts.h"
#include "thr_frmSelectMethod.h"
#include "thr_listwindows.h"
#include "thr_pageThread.h"
#include "thr_pagetest.h"
#include "thr_reports.h"
#include "threaddb.h"
#include "threading.h"

namespace marlevo {
namespace {

QString txt(int id) {
    return GetText(id).toString();
}

QStringList entries(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

using test::click;
using test::clickCell;
using test::clickRow;

// Runs `act` on the modal window of type W once it is open (after the event that opens it).
template <typename W>
void whenOpen(std::function<void(W&)> act) {
    test::answerModal<W>(std::move(act));
}

// Answers the report dialog: the file or the printer, or Escape.
using Target = test::ReportTarget;
void answerReport(Target target) {
    test::answerReportDialog(target);
}

class ThrReportPage : public test::ThrPageTest {
protected:
    void SetUp() override {
        ThrPageTest::SetUp();
        ThrReportsRegister();
        pdf_ = env().root() + QStringLiteral("/thread.pdf");
        setReportPrinterFactory(pdfReportPrinter(pdf_));
    }

    void TearDown() override {
        setReportPrinterFactory({});
        ThrPageTest::TearDown();
    }

    // ISO metric with the default method, insert size 16, the example insert and grade: the
    // example plan of six passes.
    void calculateExample() {
        {
            thr_frmSelectMethod dialog(view_.get());
            dialog.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            click(dialog.form().optIsoMetric);
            click(dialog.form().cmdOK);
        }
        Ui::thr_pageThread& p = page();
        clickRow(p.lstThreadCutter, entries(p.lstThreadCutter).indexOf(QStringLiteral("16")));
        clickRow(p.lstThreadInsert, entries(p.lstThreadInsert).indexOf(QStringLiteral("TI16-E150")));
        const Grid* grades = p.flxThreadSort;
        for (int r = 0; r < grades->rows(); ++r)
            if (grades->textMatrix(r, 0) == QLatin1String("GV21"))
                clickCell(p.flxThreadSort, r, 0);
        ASSERT_TRUE(f().bIsCalculated);
        ASSERT_EQ(f().giN, 6);
        ui().messages.clear();
    }

    // The data window's lines, read while it is open; `then` acts on it before it closes.
    QStringList openDataWindow(std::function<void(thr_frmData&)> then = {}) {
        QStringList lines;
        whenOpen<thr_frmData>([&lines, then](thr_frmData& w) {
            lines = entries(w.form().lstReport);
            if (then)
                then(w);
            click(w.form().cmdThrPrint);
        });
        click(page().cmdThrPrint);
        return lines;
    }

    // The NC program: the length dialog answered with `length`, the window's lines read.
    QStringList openNcProgram(const QString& length, bool high = false,
                              std::function<void(thr_frmNcProgram&)> then = {}) {
        QStringList lines;
        whenOpen<thr_frmpreNC>([&lines, length, high, then](thr_frmpreNC& d) {
            if (high)
                click(d.form().optThrToolpositionHigh);
            QTest::keyClicks(d.form().txtLength, length);
            whenOpen<thr_frmNcProgram>([&lines, then](thr_frmNcProgram& w) {
                lines = entries(w.form().lstReport);
                if (then)
                    then(w);
                click(w.form().cmdThrPrint);
            });
            click(d.form().Command1);
        });
        click(page().cmdProgram);
        return lines;
    }

    QStringList reportFileLines() const {
        const QByteArray bytes = test::readFileBytes(reportFilePath());
        QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    bool havePdfToText() const {
        return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    }

    // The PDF as text laid out as on paper; pages split at form feeds.
    QStringList pdfPages() const {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf_, QStringLiteral("-")});
        p.waitForFinished(20000);
        QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QString pdf_;
};

TEST_F(ThrReportPage, ButtonsWithoutAValidPlanOpenNothing) {
    click(page().cmdThrPrint);
    click(page().cmdProgram);
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{QStringLiteral("There are no calculations."), txt(11036)}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ThrReportPage, DataWindowListsThePlan) {
    calculateExample();
    const QStringList lines = openDataWindow([](thr_frmData& w) {
        EXPECT_EQ(w.windowTitle(), txt(150));
    });
    ASSERT_EQ(lines.size(), 21 + 6);
    EXPECT_EQ(lines[0], page().lblWarning->text());
    EXPECT_EQ(lines[5], txt(2002) + QStringLiteral(" ") + page().lstThreadDimension->currentItem()->text());
    EXPECT_EQ(lines[6], txt(5) + QStringLiteral(" TI16-E150"));
    EXPECT_EQ(lines[7], txt(6) + QStringLiteral(" GV21"));
    EXPECT_EQ(lines[8], txt(10) + QStringLiteral(" 1"));
    EXPECT_EQ(lines[10], txt(11044));
    EXPECT_EQ(lines[12], txt(11019) + QStringLiteral(" 1.5"));
    EXPECT_EQ(lines[13], txt(11020) + QStringLiteral(" 30"));
    EXPECT_EQ(lines[20], QStringLiteral("No.    h      X      Z      "));
    EXPECT_EQ(lines[21], QStringLiteral("1      0.212  0.21   0      "));
    EXPECT_EQ(lines[26], QStringLiteral("6      0.1    0.92   0      "));
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(ThrReportPage, NcProgramOfThePlanWithTheTypedLength) {
    calculateExample();
    // Refused lengths keep the dialog; the third try is accepted.
    QStringList lines;
    whenOpen<thr_frmpreNC>([&lines](thr_frmpreNC& d) {
        click(d.form().Command1);
        QTest::keyClicks(d.form().txtLength, QStringLiteral("-4"));
        click(d.form().Command1);
        EXPECT_TRUE(d.isVisible());
        d.form().txtLength->clear();
        QTest::keyClicks(d.form().txtLength, QStringLiteral("25"));
        whenOpen<thr_frmNcProgram>([&lines](thr_frmNcProgram& w) {
            lines = entries(w.form().lstReport);
            click(w.form().cmdThrPrint);
        });
        click(d.form().Command1);
    });
    click(page().cmdProgram);
    EXPECT_EQ(ui().messageTexts(), (QStringList{txt(11049), txt(11049)}));
    EXPECT_EQ(f().g_dbl_Length, -25);
    ASSERT_EQ(lines.size(), 48);
    EXPECT_EQ(lines[0], txt(11045));
    EXPECT_EQ(lines[9], txt(11033));
    EXPECT_EQ(lines[13], txt(11021) + QStringLiteral(" 25"));
    EXPECT_EQ(lines[20], QStringLiteral("NnnG97 S1591 M03"));
    EXPECT_EQ(lines.mid(21, 4), (QStringList{"Nnn G00 X 33", "Nnn G00 Z3", "Nnn G00 X29.58",
                                             "Nnn G33 Z-28 K1.5"}));
    EXPECT_EQ(lines.mid(45), (QStringList{"Nnn G00 X35", "Nnn G00 X80 Z13", "Nnn M30"}));

    // The data report now carries the position chosen last; the window never does.
    gsReportTarget.clear();
    QStringList window = openDataWindow([](thr_frmData& w) {
        answerReport(Target::File);
        click(w.form().cmdPrint);
    });
    EXPECT_FALSE(window.contains(txt(11033)));
    const QStringList report = reportFileLines();
    ASSERT_EQ(report.size(), 22 + 6);
    EXPECT_EQ(report[9], txt(11033));
    EXPECT_EQ(report[21], QStringLiteral("No.    X      Z      Area   CEL    h      FC        "));
    EXPECT_TRUE(report[22].startsWith(QLatin1String("1      0.21   0      ")));
}

// Under a German locale the person types the length with a comma and the header keeps the
// commas, but every number of a block has the decimal point the controls read: in the window
// and in the report file alike.
TEST_F(ThrReportPage, NcBlocksHaveDecimalPointsUnderAGermanLocale) {
    QLocale::setDefault(QLocale(QStringLiteral("de_DE.UTF-8")));
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
    calculateExample();
    Ui::thr_pageThread& p = page();
    p.txtDiameter->setText(QStringLiteral("19,5"));
    QTest::keyClick(p.txtDiameter, Qt::Key_Return);
    ASSERT_TRUE(f().bIsCalculated);
    const QStringList nc = openNcProgram(QStringLiteral("25,5"), false, [](thr_frmNcProgram& w) {
        answerReport(Target::File);
        click(w.form().cmdPrint);
    });
    ASSERT_EQ(nc.size(), 48);
    EXPECT_EQ(nc[11], txt(11019) + QStringLiteral(" 1,5"));
    EXPECT_EQ(nc[12], txt(11020) + QStringLiteral(" 19,5"));
    EXPECT_EQ(nc[13], txt(11021) + QStringLiteral(" 25,5"));
    EXPECT_EQ(nc.mid(21, 4), (QStringList{"Nnn G00 X 22.5", "Nnn G00 Z3", "Nnn G00 X19.08",
                                          "Nnn G33 Z-28.5 K1.5"}));
    for (const QString& block : nc.mid(20))
        EXPECT_FALSE(block.contains(u',')) << block.toStdString();
    EXPECT_EQ(reportFileLines(), nc);
}

TEST_F(ThrReportPage, ReportFileHoldsTheWindowsLinesAndIsReplaced) {
    calculateExample();
    QStringList nc = openNcProgram(QStringLiteral("25"), true, [](thr_frmNcProgram& w) {
        answerReport(Target::File);
        click(w.form().cmdPrint);
    });
    EXPECT_EQ(reportFileLines(), nc);
    EXPECT_EQ(nc[9], txt(11032));
    EXPECT_EQ(ui().messageTexts(),
              QStringList{QDir::toNativeSeparators(reportFilePath()) + u' ' + txt(5007)});
    EXPECT_TRUE(reportFilePath().endsWith(QLatin1String("/report.txt")));
    const QByteArray bytes = test::readFileBytes(reportFilePath());
    EXPECT_TRUE(bytes.startsWith(txt(11045).toUtf8() + "\r\n"));

    // A second report overwrites the first; Cancel leaves it.
    openDataWindow([](thr_frmData& w) {
        answerReport(Target::File);
        click(w.form().cmdPrint);
        answerReport(Target::Cancel);
        click(w.form().cmdPrint);
    });
    EXPECT_EQ(reportFileLines().size(), 22 + 6);
    EXPECT_FALSE(QFile::exists(pdf_));
}

// A full disk under the NC program's report: the report before stays, byte for byte, and the
// one message says why instead of claiming the file written.
TEST_F(ThrReportPage, AReportTheDiskCannotTakeKeepsTheOldFile) {
    calculateExample();
    const QByteArray old = "the report before\r\n";
    test::writeFile(reportFilePath(), old);
    {
        const test::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.ok());
        openNcProgram(QStringLiteral("25"), false, [](thr_frmNcProgram& w) {
            answerReport(Target::File);
            click(w.form().cmdPrint);
        });
    }
    EXPECT_EQ(test::readFileBytes(reportFilePath()), old);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QDir::toNativeSeparators(reportFilePath())));
    EXPECT_FALSE(ui().messages[0].text.contains(txt(5007)));
}

// A diameter of 0 or below plans (the plan does not use it) but makes no NC program: the button
// says why, before the length dialog, instead of a program with a negative spindle speed.
TEST_F(ThrReportPage, ProgramButtonWantsADiameterAboveZero) {
    calculateExample();
    Ui::thr_pageThread& p = page();
    for (const char* diameter : {"0", "-20"}) {
        SCOPED_TRACE(diameter);
        p.txtDiameter->setText(QString::fromLatin1(diameter));
        QTest::keyClick(p.txtDiameter, Qt::Key_Return);
        ASSERT_TRUE(f().bIsCalculated);
        ui().messages.clear();
        test::ModalAnswer opened =
            test::whenModal<thr_frmpreNC>([](thr_frmpreNC& d) { d.done(QDialog::Rejected); });
        click(p.cmdProgram);
        QApplication::processEvents();
        EXPECT_FALSE(opened.answered());
        opened.cancel();
        EXPECT_EQ(ui().messageTexts(),
                  QStringList{txt(11052) + gsCrLf + txt(11020) + QStringLiteral(" ") +
                              QString::fromLatin1(diameter)});
    }
    // Above 0 the program opens again.
    p.txtDiameter->setText(QStringLiteral("20"));
    QTest::keyClick(p.txtDiameter, Qt::Key_Return);
    EXPECT_EQ(openNcProgram(QStringLiteral("25"))[20], QStringLiteral("NnnG97 S2387 M03"));
}

TEST_F(ThrReportPage, CancelWritesAndPrintsNothing) {
    calculateExample();
    openNcProgram(QStringLiteral("25"), false, [](thr_frmNcProgram& w) {
        answerReport(Target::Cancel);
        click(w.form().cmdPrint);
    });
    EXPECT_EQ(gsReportTarget, QStringLiteral("Cancel"));
    EXPECT_FALSE(QFile::exists(reportFilePath()));
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_TRUE(ui().messages.empty());
}

TEST_F(ThrReportPage, PrintedDataReportKeepsItsColumns) {
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    calculateExample();
    openDataWindow([](thr_frmData& w) {
        answerReport(Target::Printer);
        click(w.form().cmdPrint);
    });
    // The words of the page by line (pdftotext's boxes, points from the top left).
    struct Word {
        double x;
        QString text;
    };
    std::map<int, std::vector<Word>> lines;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf_, QStringLiteral("-")});
    p.waitForFinished(20000);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>([^<]*)</word>"));
    int pageCount = 0;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        pageCount += line.contains(QLatin1String("<page ")) ? 1 : 0;
        const auto m = word.match(line);
        if (m.hasMatch())
            lines[qRound(m.captured(2).toDouble())].push_back({m.captured(1).toDouble(), m.captured(3)});
    }
    EXPECT_EQ(pageCount, 1);
    // The caption row and the six pass rows below it: the same cells as the report, each
    // starting where its caption starts, thanks to the fixed pitch.
    const QStringList want = threading::dataReportLines(thrListingInput(f()), txt).lines.mid(20);
    auto row = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.second.size() == 7 && l.second[0].text == QLatin1String("No.");
    });
    ASSERT_NE(row, lines.end());
    const std::vector<Word> caption = row->second;
    for (int i = 0; i <= 6; ++i, ++row) {
        ASSERT_NE(row, lines.end()) << i;
        QStringList texts;
        for (size_t c = 0; c < row->second.size(); ++c) {
            texts << row->second[c].text;
            EXPECT_NEAR(row->second[c].x, caption[c].x, 0.5) << "row " << i << " cell " << c;
        }
        EXPECT_EQ(texts, want[i].split(u' ', Qt::SkipEmptyParts)) << i;
    }
}

// A 16-pass NC program is 88 lines: more than one A4 page holds from row 8, so it goes on over
// a second page with every line in order.
TEST_F(ThrReportPage, PrintedNcProgramGoesOnOverASecondPage) {
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    threading::ThrListingInput in;
    in.warning = QStringLiteral("ISO metric");
    in.dimension = QStringLiteral("22");
    in.insert = QStringLiteral("TI22-E300");
    in.side = QStringLiteral("E");
    in.feedDir = QStringLiteral("T");
    in.hand = QStringLiteral("R");
    in.grade = QStringLiteral("GV21");
    in.ff = 0;
    in.lowPos = true;
    in.pitch = 3.0f;
    in.diameter = 48;
    in.length = -30;
    in.vc = in.cuttingSpeed = 150;
    for (int i = 1; i <= 16; ++i)
        in.passes.push_back({0.12, 0.12 * i, 0, 0, 0, 0});
    const threading::ThrLines nc = threading::ncProgramLines(in, txt);
    ASSERT_EQ(nc.lines.size(), 88);
    gsReportTarget = QStringLiteral("Printer");
    writeReport([&](ReportOutput& out) {
        for (const QString& line : nc.lines)
            ThrPrintLine(out, line, false, false);
    });
    EXPECT_TRUE(ui().messages.empty());
    const QStringList pages = pdfPages();
    ASSERT_EQ(pages.size(), 2);
    QStringList printed;
    for (const QString& page : pages)
        for (const QString& l : page.split(u'\n'))
            if (!l.trimmed().isEmpty())
                printed << l.trimmed();
    QStringList want;
    for (const QString& l : nc.lines)
        if (!l.trimmed().isEmpty())
            want << l.trimmed();
    // pdftotext may squeeze the blanks inside a line; compare the words.
    const auto words = [](QStringList ls) {
        for (QString& l : ls)
            l = l.simplified();
        return ls;
    };
    EXPECT_EQ(words(printed), words(want));
    EXPECT_TRUE(pages[1].contains(QLatin1String("Nnn M30")));
}

}  // namespace
}  // namespace marlevo
