// The results report of the three pages: the lines read from the page's named controls, and a
// click of the print button that writes the report file.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

#include "dr_pageDrilling.h"
#include "filesizelimit.h"
#include "gen_frmReport.h"
#include "grid.h"
#include "gui_fixture.h"
#include "mi_pageMilling.h"
#include "report_fixture.h"
#include "reportfile.h"
#include "reportoutput.h"
#include "resultsreport.h"
#include "texts.h"
#include "tu_pageTurning.h"

namespace marlevo {
namespace {

using test::child;
using test::txt;

// A result grid with its caption row and two data rows, each cell "r<row>c<col>".
void fillResults(Grid* grid, int cols) {
    grid->setCols(cols);
    grid->setRows(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < cols; ++c)
            grid->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
}

QStringList rendered(const std::vector<ReportLine>& lines) {
    QStringList out;
    for (const ReportLine& l : lines)
        out << (l.label + u'|' + l.value + (l.bold ? QStringLiteral("|B") : QString()) +
                (l.header ? QStringLiteral("|H") : QString()));
    return out;
}

class ResultsReportTest : public test::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
    }
};

TEST_F(ResultsReportTest, MillingLinesOfBothTypes) {
    auto& m = *frmMain().milling().ui;
    m.txtRem1->setText(QStringLiteral("TB40-050"));
    test::selectOnly(m.lstInsert, QStringLiteral("TI12-04F"));
    m.lstSort->setCols(2);
    m.lstSort->setRows(3);
    m.lstSort->setTextMatrix(2, 0, QStringLiteral("GV41"));
    m.lstSort->setTextMatrix(2, 1, QStringLiteral("*"));
    m.lstSort->setRow(2);
    m.lstSort->setCol(1);  // the current cell is the mark: the grade still comes from column 0
    m.txtWorkingDia->setText(QStringLiteral("50"));
    m.txtK->setText(QStringLiteral("5"));
    m.txtZ->setText(QStringLiteral("4"));
    m.txtap->setText(QStringLiteral("2.5"));
    m.txtae->setText(QStringLiteral("35"));
    m.txtwe->setText(QStringLiteral("88.6"));
    m.txtKappa->setText(QStringLiteral("45"));
    fillResults(m.gridOutput, 6);
    m.gridOutput->setRow(2);

    const QString group = frmMain().lstMatGroup(0)->currentText();
    const auto value = [](int id, const QString& v) { return txt(id) + u'|' + v; };
    const QStringList results = {value(101, "r2c0"), value(102, "r2c1"), value(103, "r2c2"),
                                 value(104, "r2c3"), value(105, "r2c4"), value(106, "r2c5")};
    const QStringList full = QStringList{txt(1) + u' ' + txt(140) + "||B|H",
                                         "|",
                                         "|",
                                         txt(8) + "||B",
                                         value(3, "TB40-050"),
                                         value(5, "TI12-04F"),
                                         value(6, "GV41"),
                                         value(24, "50"),
                                         value(11, "5"),
                                         value(4000, "4"),
                                         value(13, "2.5"),
                                         value(14, "35"),
                                         value(15, m.lstPosition->currentText()),
                                         value(21, "88.6"),
                                         value(23, "45"),
                                         value(10, group),
                                         "|",
                                         "|",
                                         txt(4001) + "||B"} +
                             results;
    EXPECT_EQ(rendered(ResultsReportLines(0, frmMain().milling(), 0)), full);
    EXPECT_EQ(rendered(ResultsReportLines(0, frmMain().milling(), 1)),
              QStringList{txt(4001) + "||B"} + results);
}

TEST_F(ResultsReportTest, TurningLinesTakeTheFirstDataRowWhileTheCaptionIsCurrent) {
    auto& t = *frmMain().turning().ui;
    t.tu_txtRem1->setText(QStringLiteral("TH20-C12"));
    test::selectOnly(t.tu_lstInsert, QStringLiteral("TI16-08M"));
    t.tu_lstSort->setCols(1);
    t.tu_lstSort->setRows(2);
    t.tu_lstSort->setTextMatrix(1, 0, QStringLiteral("GV31"));
    t.tu_lstSort->setRow(1);
    t.tu_txtDiameter->setText(QStringLiteral("80.0"));
    t.tu_txtap->setText(QStringLiteral("3"));
    t.tu_txtKappa->setText(QStringLiteral("95"));
    fillResults(t.tu_gridOutput, 5);
    t.tu_gridOutput->setRow(0);
    const QStringList lines = rendered(ResultsReportLines(1, frmMain().turning(), 1));
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines[0], txt(1) + u' ' + txt(141) + "||B|H");
    EXPECT_EQ(lines.mid(4, 7),
              (QStringList{txt(2001) + "|TH20-C12", txt(5) + "|TI16-08M", txt(6) + "|GV31",
                           txt(10) + u'|' + frmMain().lstMatGroup(1)->currentText(),
                           txt(4) + "|80.0", txt(13) + "|3", txt(23) + "|95"}));
    EXPECT_EQ(lines[13], txt(4001) + "||B");
    EXPECT_EQ(lines.mid(14),
              (QStringList{txt(904) + "|r1c0", txt(2006) + "|r1c1", txt(103) + "|r1c2",
                           txt(105) + "|r1c3", txt(106) + "|r1c4"}));

    // Without a data row the result lines keep their labels and carry no value.
    t.tu_gridOutput->setRows(1);
    EXPECT_EQ(rendered(ResultsReportLines(1, frmMain().turning(), 0)).at(14), txt(904) + u'|');
}

TEST_F(ResultsReportTest, DrillingInsertLinesFollowTheShownLists) {
    auto& d = *frmMain().drilling().ui;
    test::selectOnly(d.dr_lstDrill, QStringLiteral("TD20-3D"));
    test::selectOnly(d.dr_lstPeripheral, QStringLiteral("TP06-P"));
    test::selectOnly(d.dr_lstPSort, QStringLiteral("GV51"));
    test::selectOnly(d.dr_lstCentre, QStringLiteral("TP06-C"));
    test::selectOnly(d.dr_lstCSort, QStringLiteral("GV31"));
    d.dr_lblDia->setText(QStringLiteral("20.0"));
    d.dr_lblMaxae->setText(QStringLiteral("1.2"));
    fillResults(d.dr_gridOutput, 7);
    d.dr_gridOutput->setRow(1);

    QStringList lines = rendered(ResultsReportLines(2, frmMain().drilling(), 0));
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(lines[0], txt(1) + u' ' + txt(142) + "||B|H");
    EXPECT_EQ(lines.mid(4, 6),
              (QStringList{txt(3003) + "|TD20-3D", txt(3004) + "|TP06-P, GV51",
                           txt(3005) + "|TP06-C, GV31",
                           txt(10) + u'|' + frmMain().lstMatGroup(2)->currentText(),
                           txt(4) + "|20.0", txt(3008) + "|1.2"}));
    EXPECT_EQ(lines[19], txt(106) + "|r1c6");

    d.dr_lstPeripheral->hide();
    d.dr_lstCentre->hide();
    lines = rendered(ResultsReportLines(2, frmMain().drilling(), 0));
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[5], txt(10) + u'|' + frmMain().lstMatGroup(2)->currentText());
}

TEST_F(ResultsReportTest, PrintButtonWritesTheReportFile) {
    auto& t = *frmMain().turning().ui;
    t.tu_txtap->setText(QStringLiteral("3"));
    fillResults(t.tu_gridOutput, 5);
    frmMain().show();
    const auto printToFile = [] {
        test::answerReportDialog(test::ReportTarget::File);
        QTest::mouseClick(frmMain().cmdPrint(1), Qt::LeftButton);
    };
    printToFile();

    const QByteArray bytes = test::readFileBytes(reportFilePath());
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 20);  // 19 lines and the end after the last CR LF
    EXPECT_EQ(lines[0], QByteArray(15, ' ') + (txt(1) + u' ' + txt(141)).toUtf8() + '\r');
    EXPECT_EQ(lines[9].mid(55), "3\r");
    EXPECT_EQ(lines[14].mid(55), "r1c0\r");
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.endsWith(u' ' + txt(5007)));

    // Cancel: nothing more.
    test::answerReportDialog(test::ReportTarget::Cancel);
    QTest::mouseClick(frmMain().cmdPrint(1), Qt::LeftButton);
    EXPECT_EQ(ui().messages.size(), 1u);
    EXPECT_EQ(test::readFileBytes(reportFilePath()), bytes);

    // A full disk: the report before stays as it was, and the one message says why.
    ui().messages.clear();
    {
        const test::FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        printToFile();
    }
    EXPECT_EQ(test::readFileBytes(reportFilePath()), bytes);
    ASSERT_EQ(ui().messages.size(), 1u);
    EXPECT_TRUE(ui().messages[0].text.contains(QDir::toNativeSeparators(reportFilePath())));
    EXPECT_FALSE(ui().messages[0].text.contains(txt(5007)));
}

}  // namespace
}  // namespace marlevo
