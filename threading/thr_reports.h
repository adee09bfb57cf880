// The thread page's print and program buttons, the listing and report methods of the thread
// calculation object, the report run and the thread report line writer.
//
// The texts come from thr_listing.h, built from goThreadFormulas and the thread page at the
// moment they are asked for: the message line, the selected dimension and insert, and the
// profile-depth box as it shows it. A text that ends early (thr_listing.h) shows its failure's
// description; the lines so far stay in the list or have gone to the output, and the window or
// report goes on as usual.
//
// The reports go to the output of reportoutput.h (report file or default printer) in one column
// and the fixed-pitch face; the report dialog is the results report's one, centred on the screen.
#pragma once

#include <QString>

#include "gen_frmReport.h"
#include "thr_listing.h"

class QListWidget;

namespace marlevo {

class ReportOutput;
class ThreadFormulas;

// The thread report dialog is the results report's dialog, centred on the screen.
using thr_frmReport = gen_frmReport;

// Registers the data listing and the NC program as the dialogs of the page's print and program
// buttons.
void ThrReportsRegister();

// The values of the texts: the object's plan and members, the page's controls.
threading::ThrListingInput thrListingInput(const ThreadFormulas& f);

// The data listing into a list (appended, the list is not cleared).
void PrintDataToLst(const ThreadFormulas& f, QListWidget* lst_Par);
// The data report, line by line through ThrPrintLine.
void PrintDataToRpt(const ThreadFormulas& f, ReportOutput& out);
// The NC program into a list (appended).
void PrintNCProgramToList(const ThreadFormulas& f, QListWidget* lst_Par);
// The NC program, line by line through ThrPrintLine; the same lines as the list.
void PrintNCProgramToRpt(const ThreadFormulas& f, ReportOutput& out);

// The report dialog, then the data report (gbThrData) or the NC program (gbThrNc) to the chosen
// output; Cancel writes and prints nothing.
void ThrReports(ThreadFormulas& f);

// One report line: the file gets the text as it is, the printer the text at column 15 in the
// fixed-pitch face, 11 pt (14 pt for a header), bold as asked; an empty text advances one row.
void ThrPrintLine(ReportOutput& out, const QString& text, bool bold, bool header);

// The page's buttons (public so tests fire them as a click does).
void cmdThrPrint_Click();  // "There are no calculations." without a valid plan
void cmdProgram_Click();   // text 11036 without a valid plan, text 11052 without a diameter above 0

}  // namespace marlevo
