// The report dialog answered as a person answers it, and the results report as a person writes
// it to the report file: a click of the page's print button, the report dialog answered with the
// file option and OK, and the file read back.
#pragma once

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include "clicks.h"
#include "gen_frmReport.h"
#include "modal.h"
#include "reportoutput.h"
#include "resultsreport.h"
#include "testenv.h"

namespace marlevo::test {

enum class ReportTarget { File, Printer, Cancel };

// Answers the report dialog that the next action opens: a click on the file or printer option
// and on OK, or the Escape key.
inline void answerReportDialog(ReportTarget target) {
    answerModal<gen_frmReport>([target](gen_frmReport& d) {
        if (target == ReportTarget::Cancel) {
            QTest::keyClick(&d, Qt::Key_Escape);
            return;
        }
        click(d.findChild<QRadioButton*>(target == ReportTarget::File
                                             ? QStringLiteral("optFile")
                                             : QStringLiteral("optPrinter")));
        click(d.findChild<QPushButton*>(QStringLiteral("Command1")));
    });
}

// The report file's lines as "label|value" (an empty line: "|"; a line without a value:
// "label|"). The print button's window must be shown.
inline QStringList printToReportFile(QPushButton* printButton) {
    answerReportDialog(ReportTarget::File);
    QTest::mouseClick(printButton, Qt::LeftButton);
    QStringList out;
    const QString text = QString::fromUtf8(readFileBytes(reportFilePath()));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();  // what follows the last line's end
    for (const QString& line : lines) {
        // The label from column 16, the value from column 56.
        const bool hasValue = line.size() > 55;
        out << line.mid(15, hasValue ? 40 : -1).trimmed() + u'|' +
                   (hasValue ? line.mid(55) : QString());
    }
    return out;
}

// The lines the results report of page 0, 1 or 2 holds now, as printToReportFile gives them.
inline QStringList currentReportLines(int page, const QWidget& view, qint16 type = 0) {
    QStringList out;
    for (const ReportLine& l : ResultsReportLines(page, view, type))
        out << l.label + u'|' + l.value;
    return out;
}

// The message of a print to the report file on a page that shows no result row; the report
// file is then left as it was.
inline QString noResultsToReport() {
    return QStringLiteral("This page shows no results. The report file %1 was not changed.")
        .arg(QDir::toNativeSeparators(reportFilePath()));
}

}  // namespace marlevo::test
