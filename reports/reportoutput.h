// The output of a report, shared by the results report and the thread reports: the report file
// or the default printer, as the last report dialog chose (gsReportTarget).
//
// File: "report.txt" in the folder of the database file, UTF-8, every line ended by CR LF. It is
// written to a temporary file beside it and replaces the old one only when the report is
// complete, so a report that fails leaves the previous file as it was.
//
// Printer: the default printer, no print dialog. Rows are a sixth of an inch high and columns a
// twelfth of an inch wide, counted from the top left of the printable area; the first row is
// row 8. gvReportLine counts the rows; every line, empty ones included, moves it on by one.
// When the next row does not fit on the page a new page begins and the counter goes back to 8.
//
// Failures: opening (no printer, folder not writable), a write or the end of the output throws
// ReportError; each line reaches the file, checked, before the next, so none is left to a last
// write that could fail unseen, and the file's flush to the disk is checked before it replaces
// the old one. writeReport catches the first failure, shows its text once and ends the report:
// no end message, nothing claimed written, the old file kept byte for byte.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

class QPrinter;

namespace marlevo {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The report file's full path: the database's folder and "report.txt".
QString reportFilePath();

// Where printed reports go. The program prints on the default printer; tests install a factory
// that prints into a PDF file. An empty factory restores the default printer.
using ReportPrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setReportPrinterFactory(ReportPrinterFactory factory);

// How the complete report file is flushed to the disk before it replaces the old one: fsync of
// its descriptor, 0 or -1 with errno set. A flush that fails (an I/O error, a full disk found
// only then) keeps the old file. Tests install a sync that fails; an empty function restores
// fsync.
using ReportFileSync = std::function<int(int fd)>;
void setReportFileSync(ReportFileSync sync);

// The face of a printed line: the results report's proportional one ("Arial") or the fixed
// pitch of the thread reports ("Courier New", or the installed fixed-pitch face).
enum class ReportFace { Proportional, FixedPitch };

class ReportOutput {
public:
    // Opens the output for target "Printer" or "File" (gvReportLine = 8 for the printer).
    explicit ReportOutput(const QString& target);
    ~ReportOutput();  // an output not finished is discarded (file) or aborted (printer)
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    bool toPrinter() const;

    // A results-report line. File: an empty label gives an empty line; else 15 blanks and the
    // label, and with a value the label padded to 40 characters and the value from column 56
    // (a longer label: one blank, then the value). Printer: label at column 15, value at
    // column 40, 11 pt (14 pt for a header), bold as asked; an empty label prints nothing.
    void PrintOut(const QString& sText1, const QString& sText2, bool bBold, bool bHeader);

    // A line in one column. File: the text as it is. Printer: at column 15 in `face`.
    void printLine(const QString& text, bool bold, bool header, ReportFace face);

    // Completes the output: the file replaces the old report file; the printed document is
    // ended and sent. Returns the file's path (empty for the printer).
    QString finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs one report to gsReportTarget: nothing for any target other than "Printer" or "File";
// else opens the output, lets `lines` write it, finishes it and, for the file, shows the end
// message (the file's path, a blank and text 5007). The first failure shows its text and ends
// the report.
void writeReport(const std::function<void(ReportOutput&)>& lines);

}  // namespace marlevo
