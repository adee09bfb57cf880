#include "thr_reports.h"

#include <QListWidget>
#include <QPushButton>

#include "ThreadFormulas.h"
#include "formregistry.h"
#include "gen_frmReport.h"
#include "globals.h"
#include "numbers.h"
#include "pagesupport.h"
#include "reportoutput.h"
#include "thr_calc.h"
#include "thr_listwindows.h"
#include "thr_pageThread.h"
#include "threading.h"
#include "translation.h"

namespace marlevo {

namespace {

// The message of the data-listing button without a valid plan (a fixed text of the program).
constexpr const char* kNoCalculations = QT_TRANSLATE_NOOP("OwnText", "There are no calculations.");

QString currentEntry(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

QWidget* dialogParent() {
    thr_pageThread* page = ThrPage();
    return page ? page->window() : nullptr;
}

void toList(QListWidget* list, const threading::ThrLines& text) {
    list->addItems(text.lines);
    if (!text.error.isEmpty())
        plainMessage(text.error);
}

void toOutput(ReportOutput& out, const threading::ThrLines& text) {
    for (const QString& line : text.lines) ThrPrintLine(out, line, false, false);
    if (!text.error.isEmpty())
        plainMessage(text.error);
}

// Shows a window modally; the program's unloading closes it.
template <typename Window>
int showModal(Window& window) {
    RegisterLoadedForm(&window, [&window] { window.done(QDialog::Rejected); });
    return window.exec();
}

}  // namespace

threading::ThrListingInput thrListingInput(const ThreadFormulas& f) {
    threading::ThrListingInput in;
    if (const thr_pageThread* page = ThrPage()) {
        const Ui::thr_pageThread& p = *page->ui;
        in.warning = p.lblWarning->text();
        in.dimension = currentEntry(p.lstThreadDimension);
        in.insert = currentEntry(p.lstThreadInsert);
        // Read as the box shows it, each time: the single behind it would widen to 0.9200000167.
        in.profileDepth = boxNumber(p.txtProfileDepth->text());
    } else {
        in.profileDepth = CalcValue::fail(OwnText::tr("Object required"));
    }
    in.side = gsThrSide;
    in.feedDir = gsThrFeedDir;
    in.hand = gsThrHand;
    in.grade = f.gsSortNr;
    in.matGroup = f.giMatGrp;
    in.ff = f.giFF;
    in.highPos = f.gBHighPos;
    in.lowPos = f.gBLowPos;
    in.pitch = f.gsngDbPitch;
    in.diameter = f.g_dbl_Diameter;
    in.length = f.g_dbl_Length;
    in.vc = f.g_dbl_vc;
    in.cuttingSpeed = threading::thrCuttingSpeed(f.g_dbl_MatFakt, f.g_dbl_WCFakt);
    threading::ThrPlan plan = f.plan();
    plan.n = f.giN;
    in.passes = threading::passRows(plan);
    return in;
}

void PrintDataToLst(const ThreadFormulas& f, QListWidget* lst_Par) {
    toList(lst_Par, threading::dataListingLines(thrListingInput(f), text));
}

void PrintDataToRpt(const ThreadFormulas& f, ReportOutput& out) {
    toOutput(out, threading::dataReportLines(thrListingInput(f), text));
}

void PrintNCProgramToList(const ThreadFormulas& f, QListWidget* lst_Par) {
    toList(lst_Par, threading::ncProgramLines(thrListingInput(f), text));
}

void PrintNCProgramToRpt(const ThreadFormulas& f, ReportOutput& out) {
    toOutput(out, threading::ncProgramLines(thrListingInput(f), text));
}

void ThrReports(ThreadFormulas& f) {
    ShowReportDialog(dialogParent(), ReportDialogPlace::ScreenCentre);
    // The report type plays no part: both give the same thread report.
    writeReport([&f](ReportOutput& out) {
        if (f.gbThrData)
            PrintDataToRpt(f, out);
        else if (f.gbThrNc)
            PrintNCProgramToRpt(f, out);
    });
}

void ThrPrintLine(ReportOutput& out, const QString& text, bool bold, bool header) {
    out.printLine(text, bold, header, ReportFace::FixedPitch);
}

void cmdThrPrint_Click() {
    ThreadFormulas* f = goThreadFormulas.get();
    if (!f || !f->bIsCalculated) {
        plainMessage(OwnText::tr(kNoCalculations));
        return;
    }
    thr_frmData window(dialogParent(), {[f](QListWidget* list) { PrintDataToLst(*f, list); },
                                        [f] {
                                            f->gbThrData = true;
                                            f->gbThrNc = false;
                                            ThrReports(*f);
                                        }});
    showModal(window);
}

void cmdProgram_Click() {
    ThreadFormulas* f = goThreadFormulas.get();
    if (!f || !f->bIsCalculated) {
        plainMessage(text(11036));
        return;
    }
    // A diameter of 0 or below has no spindle speed and no coordinates a lathe could run.
    if (!(f->g_dbl_Diameter > 0)) {
        plainMessage(text(11052) + gsCrLf + text(11020) + QStringLiteral(" ") +
                     formatGeneral(f->g_dbl_Diameter));
        return;
    }
    {
        thr_frmpreNC lengthDialog(dialogParent(), {&f->g_dbl_Length, &f->gBHighPos, &f->gBLowPos});
        // Only an accepted length opens the program; the program's unloading ends here.
        if (showModal(lengthDialog) != QDialog::Accepted)
            return;
    }
    thr_frmNcProgram window(dialogParent(),
                            {[f](QListWidget* list) { PrintNCProgramToList(*f, list); },
                             [f] {
                                 f->gbThrData = false;
                                 f->gbThrNc = true;
                                 ThrReports(*f);
                             }});
    showModal(window);
}

void ThrReportsRegister() {
    ThrSetDialogOpener(ThrDialog::DataListing, cmdThrPrint_Click);
    ThrSetDialogOpener(ThrDialog::NcProgram, cmdProgram_Click);
}

}  // namespace marlevo
