// The results report as a person writes it to the report file: a click of the page's print
// button, the report dialog answered with the file option and OK, and the file read back.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "clicks.h"
#include "reportoutput.h"
#include "testenv.h"

namespace marlevo::test {

// The report file's lines as "label|value" (an empty line: "|"; a line without a value:
// "label|"). The print button's window must be shown.
inline QStringList printToReportFile(QPushButton* printButton) {
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        click(dialog->findChild<QRadioButton*>(QStringLiteral("optFile")));
        click(dialog->findChild<QPushButton*>(QStringLiteral("Command1")));
    });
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

}  // namespace marlevo::test
