// Transfer and Print hand on only figures computed for what the page shows, through the real
// buttons, the host's data file and the report file: nothing from a page without a result row,
// a typed box calculated first (nothing after a run that fails), and no zero figures of an
// unsuitable grade into the host's record.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "clicks.h"
#include "dbsupport.h"
#include "dr_pageDrilling.h"
#include "grid.h"
#include "gui_fixture.h"
#include "hostcommand.h"
#include "hostwindow.h"
#include "listselect.h"
#include "mi_pageMilling.h"
#include "pagereaders.h"
#include "pdfprinter.h"
#include "recordinglink.h"
#include "reportfile.h"
#include "resultrows.h"
#include "tabcontrol.h"
#include "tu_pageTurning.h"

namespace marlevo {
namespace {

using test::gridRow;
using test::txt;

constexpr long kFaceMilling = 345;
constexpr long kMillingWithoutFamilies = 346;
constexpr long kTurningRoughing = 411;
constexpr long kDrillingInserts = 511;
constexpr long kDrillingWithoutDrills = 512;

const QString kNoResults = QStringLiteral("This page shows no results.");
const QString kNotCalculated =
    QStringLiteral("No results could be calculated for the values entered.");
const QString kNotHandedOver =
    QStringLiteral(" Nothing was handed over; the host's record is unchanged.");
const QString kNotPrinted = QStringLiteral(" Nothing was printed.");
const QByteArray kOldReport = "the report before\r\n";

// The columns of each page's result grid that the host's Vc, fz, P and s take.
const int kResultColumns[3][4] = {{2, 0, 5, 4}, {2, 0, 4, 3}, {0, 2, 6, 1}};

QPushButton* transferButton(int page) {
    QPushButton* buttons[] = {frmMain().milling().ui->Command12, frmMain().turning().ui->Command24,
                              frmMain().drilling().ui->Command25};
    return buttons[page];
}

Grid* resultGrid(int page) {
    Grid* grids[] = {frmMain().milling().ui->gridOutput, frmMain().turning().ui->tu_gridOutput,
                     frmMain().drilling().ui->dr_gridOutput};
    return grids[page];
}

// Numbers as the record stores them: "0.10" and 0.1 are the same.
QString number(const QString& text) {
    return QString::number(text.toDouble());
}

// Vc, fz, P and s of the row in use of the page's grid.
QStringList shownResults(int page) {
    const Grid* grid = resultGrid(page);
    const auto row = rowInUse(*grid);
    if (!row)
        return {};
    QStringList out;
    for (int col : kResultColumns[page]) out << number(grid->textMatrix(*row, col));
    return out;
}

// Types into a parameter box as a person does: the old text replaced, with or without Enter.
void type(QLineEdit* box, const QString& text, bool enter) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);
}

class PageFiguresTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        previous_ = setHostWindowLink(std::make_unique<test::RecordingLink>(link_));
        pdf_ = env().root() + QStringLiteral("/report.pdf");
        setReportPrinterFactory(pdfReportPrinter(pdf_));
        gsHostMode = QStringLiteral("CutData");
        glCutDataNr = 10;
        frmMain().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frmMain()));
    }
    void TearDown() override {
        setReportPrinterFactory({});
        setHostWindowLink(std::move(previous_));
        MainWindowTest::TearDown();
    }

    // The host record's fields, as stored ("-" for an empty field).
    QStringList record(const QString& fields = QStringLiteral("ap, ae, DM, Teeth, MaterialNr, "
                                                              "Vc, fz, P, s, f")) const {
        QStringList out;
        const auto rows = test::readRows(test::hostFileBeside(dbPath_),
                                         "SELECT " + fields + " FROM CutData WHERE Nr = ?",
                                         {qint32(glCutDataNr)});
        for (const QVariant& v : rows.value(0))
            out << (v.isNull() ? QStringLiteral("-") : number(v.toString()));
        return out;
    }
    QStringList recordResults() const { return record(QStringLiteral("Vc, fz, P, s")); }

    void transfer(int page) {
        frmMain().tabMarlevo()->setCurrentIndex(page);
        QTest::mouseClick(transferButton(page), Qt::LeftButton);
    }
    // Turning roughing at D 45, calculated and handed over: the record holds D 45.
    void transferTurningAt45() {
        runOperation(1, kTurningRoughing);
        type(frmMain().turning().ui->tu_txtDiameter, QStringLiteral("45"), true);
        transfer(1);
        ASSERT_EQ(record(QStringLiteral("DM")), QStringList{"45"});
    }
    void print(int page, test::ReportTarget target) {
        frmMain().tabMarlevo()->setCurrentIndex(page);
        test::answerReportDialog(target);
        QTest::mouseClick(frmMain().cmdPrint(page), Qt::LeftButton);
    }
    static QString fileKept() {
        return QStringLiteral(" The report file %1 was not changed.")
            .arg(QDir::toNativeSeparators(reportFilePath()));
    }

    // Transfer, Print to the file and Print to the printer of a page with nothing true to hand
    // on: the record, the report file and the printer as they were, and each says `why`.
    void expectNothingHandedOn(int page, const QString& why) {
        const QStringList before = record();
        test::writeFile(reportFilePath(), kOldReport);
        QFile::remove(pdf_);
        ui().messages.clear();
        link_.clear();

        transfer(page);
        EXPECT_EQ(record(), before);
        EXPECT_EQ(link_, QStringList()) << "no activation, no refresh key";
        EXPECT_EQ(ui().messageTexts(), QStringList{why + kNotHandedOver});
        ui().messages.clear();

        print(page, test::ReportTarget::File);
        EXPECT_EQ(test::readFileBytes(reportFilePath()), kOldReport);
        EXPECT_EQ(ui().messageTexts(), QStringList{why + fileKept()});
        ui().messages.clear();

        print(page, test::ReportTarget::Printer);
        EXPECT_FALSE(QFile::exists(pdf_));
        EXPECT_EQ(ui().messageTexts(), QStringList{why + kNotPrinted});
        ui().messages.clear();
    }

    QStringList link_;
    QString pdf_;
    std::unique_ptr<HostWindowLink> previous_;
};

// A chain that ended without a tool leaves no result row: the preset diameter, the boxes and the
// material number go nowhere, and the host is not told to reload.
TEST_F(PageFiguresTest, APageWithoutAResultRowHandsOnNothing) {
    Ui::mi_pageMilling& m = *frmMain().milling().ui;
    const struct {
        const char* name;
        int page;
        std::function<void()> act;
    } cases[] = {
        {"a host command for a turning operation without holder families", 1,
         [] { ProcessHostCommand(QStringLiteral("1001,412,410,1,CutData,1101,22")); }},
        {"a milling operation without families", 0,
         [] { runOperation(0, kMillingWithoutFamilies); }},
        {"a milling body without a match code for inserts", 0,
         [&m] {
             runOperation(0, kFaceMilling);
             test::clickRow(m.lstCutter, 1);
             test::clickRow(m.lstDiameter, 3);
         }},
        {"a drilling operation without drills", 2, [] { runOperation(2, kDrillingWithoutDrills); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        glCutDataNr = 9;  // ap 2.5, ae 35, DM 50, material 202
        c.act();
        ASSERT_FALSE(rowInUse(*resultGrid(c.page)));
        ASSERT_EQ(gsHostMode, QStringLiteral("CutData"));
        expectNothingHandedOn(c.page, kNoResults);
    }
}

// A box typed since the last calculation (its recalculate button shows) is calculated before
// Transfer and Print hand anything on, as Enter would: the record and the report hold the typed
// value with the figures computed for it.
TEST_F(PageFiguresTest, ATypedBoxIsCalculatedBeforeTransferAndPrint) {
    Ui::mi_pageMilling& m = *frmMain().milling().ui;
    Ui::tu_pageTurning& t = *frmMain().turning().ui;
    Ui::dr_pageDrilling& d = *frmMain().drilling().ui;
    const struct {
        const char* name;
        int page;
        long operation;
        QLineEdit* box;
        QString before, typed;
        const char* field;  // the record's field of the box ("": none)
        int reportLine;     // the report file's line of the box
    } cases[] = {
        {"turning diameter", 1, kTurningRoughing, t.tu_txtDiameter, "45", "100", "DM", 8},
        {"milling width of cut", 0, kFaceMilling, m.txtae, "40", "20", "ae", 11},
        {"drilling relative speed", 2, kDrillingInserts, d.dr_txtRelSpeed, "0", "10", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPushButton* recalculate = frmMain().Command27(c.page);
        runOperation(c.page, c.operation);
        type(c.box, c.before, true);
        ASSERT_TRUE(recalculate->isHidden());
        const QStringList figuresBefore = shownResults(c.page);
        ASSERT_EQ(figuresBefore.size(), 4);
        ui().messages.clear();

        // Transfer: typed without Enter.
        type(c.box, c.typed, false);
        ASSERT_FALSE(recalculate->isHidden());
        transfer(c.page);
        EXPECT_TRUE(recalculate->isHidden());
        const QStringList figuresTyped = shownResults(c.page);
        EXPECT_NE(figuresTyped, figuresBefore);
        EXPECT_EQ(recordResults(), figuresTyped);
        if (*c.field) {
            EXPECT_EQ(record(QString::fromLatin1(c.field)), QStringList{number(c.typed)});
        }
        EXPECT_EQ(link_, (QStringList{"activate", "F9"}));
        link_.clear();

        // Print: the value before typed again, without Enter.
        type(c.box, c.before, false);
        const QStringList lines = test::printToReportFile(frmMain().cmdPrint(c.page));
        EXPECT_TRUE(recalculate->isHidden());
        EXPECT_EQ(shownResults(c.page), figuresBefore);
        QStringList printed;
        for (int col : kResultColumns[c.page]) {
            const int resultLine = static_cast<int>(lines.size()) - resultGrid(c.page)->cols();
            printed << number(lines.value(resultLine + col).section(u'|', 1));
        }
        EXPECT_EQ(printed, figuresBefore);
        if (c.reportLine >= 0) {
            EXPECT_EQ(lines.value(c.reportLine).section(u'|', 1), c.before);
        }
        EXPECT_EQ(ui().messageTexts(),
                  QStringList{QDir::toNativeSeparators(reportFilePath()) + u' ' + txt(5007)});
        ui().messages.clear();
    }
}

// A typed value for which the calculation fails leaves the rows of the value before on the
// page: neither Transfer nor Print takes them for the typed one.
TEST_F(PageFiguresTest, ATypedBoxWhoseCalculationFailsHandsOnNothing) {
    Ui::tu_pageTurning& t = *frmMain().turning().ui;
    ASSERT_NO_FATAL_FAILURE(transferTurningAt45());
    ui().messages.clear();

    for (const auto target : {test::ReportTarget::Printer, test::ReportTarget::File}) {
        type(t.tu_txtDiameter, QStringLiteral("0"), false);
        print(1, target);
        const QStringList shown = ui().messageTexts();
        ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown[0].startsWith(QLatin1String("Invalid procedure call or argument")))
            << shown[0].toStdString();
        EXPECT_EQ(shown[1],
                  kNotCalculated + (target == test::ReportTarget::File ? fileKept() : kNotPrinted));
        ui().messages.clear();
    }
    EXPECT_FALSE(QFile::exists(reportFilePath()));
    EXPECT_FALSE(QFile::exists(pdf_));

    const QStringList before = record();
    link_.clear();
    type(t.tu_txtDiameter, QStringLiteral("0"), false);
    transfer(1);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(link_, QStringList());
    const QStringList shown = ui().messageTexts();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[1], kNotCalculated + kNotHandedOver);
}

// Enter on a value whose calculation fails leaves the rows of the value before on screen, with
// the error shown: those rows are not handed on, and the recalculate button stays to say so.
TEST_F(PageFiguresTest, EnterOnAValueWhoseCalculationFailsHandsOnNothing) {
    Ui::tu_pageTurning& t = *frmMain().turning().ui;
    ASSERT_NO_FATAL_FAILURE(transferTurningAt45());
    const QStringList before = record();
    ui().messages.clear();

    type(t.tu_txtDiameter, QStringLiteral("0"), true);
    ASSERT_EQ(ui().messageTexts().size(), 1) << "the calculation's own error box";
    EXPECT_TRUE(rowInUse(*resultGrid(1))) << "the rows of D 45 stay on screen";
    EXPECT_FALSE(t.Command27->isHidden());
    ui().messages.clear();

    link_.clear();
    transfer(1);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(link_, QStringList());
    QStringList shown = ui().messageTexts();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[1], kNotCalculated + kNotHandedOver);
    ui().messages.clear();

    test::writeFile(reportFilePath(), kOldReport);
    print(1, test::ReportTarget::File);
    EXPECT_EQ(test::readFileBytes(reportFilePath()), kOldReport);
    shown = ui().messageTexts();
    ASSERT_EQ(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown[1], kNotCalculated + fileKept());
    ui().messages.clear();

    // A value that calculates again hides the button and is handed on.
    type(t.tu_txtDiameter, QStringLiteral("60"), true);
    EXPECT_TRUE(t.Command27->isHidden());
    transfer(1);
    EXPECT_EQ(record(QStringLiteral("DM")), QStringList{"60"});
}

// A grade that the material group marks unsuitable (milling GV31 for group 16, turning GV62 for
// group 4) has rows of zero speed, feed and power. Transfer keeps the figures the record holds
// and says why; the report carries the zero figures under the status text that says so.
TEST_F(PageFiguresTest, RowsOfAnUnsuitableGradeKeepTheHostRecord) {
    const struct {
        const char* name;
        int page;
        long operation;
        Grid* grades;
        const char* group;
    } cases[] = {
        {"milling", 0, kFaceMilling, frmMain().milling().ui->lstSort, "16"},
        {"turning", 1, kTurningRoughing, frmMain().turning().ui->tu_lstSort, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QComboBox* groups = frmMain().lstMatGroup(c.page);
        selectListEntry(groups, groups->findText(QStringLiteral("1")));
        runOperation(c.page, c.operation);
        transfer(c.page);
        const QStringList kept = record();
        ASSERT_NE(recordResults().at(0), QStringLiteral("0"));
        ui().messages.clear();
        link_.clear();

        selectListEntry(groups, groups->findText(QString::fromLatin1(c.group)));
        const int marked = static_cast<int>(test::column(c.grades, 1).indexOf(QStringLiteral("x")));
        ASSERT_GE(marked, 0);
        test::clickCell(c.grades, marked, 0);
        ASSERT_EQ(shownResults(c.page).at(0), QStringLiteral("0"));
        ui().messages.clear();

        transfer(c.page);
        EXPECT_EQ(record(), kept);
        EXPECT_EQ(link_, QStringList());
        EXPECT_EQ(ui().messageTexts(), QStringList{txt(110) + kNotHandedOver});
        ui().messages.clear();

        const QStringList lines = test::printToReportFile(frmMain().cmdPrint(c.page));
        const int cols = resultGrid(c.page)->cols();
        const qsizetype heading = lines.size() - cols - 2;
        ASSERT_GT(heading, 0);
        // The status text is longer than the label column: the line holds it whole.
        EXPECT_EQ(lines.value(heading), txt(4001) + u'|');
        EXPECT_EQ(lines.value(heading + 1).remove(u'|'), txt(110));
        EXPECT_EQ(lines.value(lines.size() - cols + kResultColumns[c.page][0]).section(u'|', 1),
                  QStringLiteral("0"));
        ui().messages.clear();
    }
}

// The refusals speak the program's language.
TEST_F(PageFiguresTest, RefusalsInGerman) {
    endRun();
    start(QStringLiteral("44"));
    gsHostMode = QStringLiteral("CutData");
    glCutDataNr = 10;
    frmMain().show();
    ui().messages.clear();
    transfer(1);
    print(1, test::ReportTarget::File);
    EXPECT_EQ(ui().messageTexts(),
              (QStringList{QString::fromUtf8("Diese Seite zeigt keine Ergebnisse. Es wurde nichts "
                                             "übergeben; der Datensatz des Hosts ist unverändert."),
                           QStringLiteral("Diese Seite zeigt keine Ergebnisse. Die Berichtsdatei "
                                          "%1 wurde nicht geändert.")
                               .arg(QDir::toNativeSeparators(reportFilePath()))}));
    EXPECT_EQ(link_, QStringList());
}

}  // namespace
}  // namespace marlevo
