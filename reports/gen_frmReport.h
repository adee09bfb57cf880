// The report dialog: the report type (texts 5005 and 5006, the first chosen) and the output,
// printer (chosen when it opens) or report file. It is built anew for every report.
//
// OK (Command1, also the Enter key) sets gsReportTarget to "Printer" or "File" and giReportType
// to the chosen type. Cancel (Command2, the Escape key, the close box) sets gsReportTarget to
// "Cancel" and keeps giReportType. The results report and the thread reports share it.
#pragma once

#include <QDialog>
#include <memory>

namespace marlevo {

namespace Ui {
class gen_frmReport;
}

class gen_frmReport : public QDialog {
    Q_OBJECT

public:
    explicit gen_frmReport(QWidget* parent = nullptr);
    ~gen_frmReport() override;

    void Command1_Click();  // OK
    void Command2_Click();  // Cancel

    Ui::gen_frmReport& form() const { return *ui_; }

    // Every way of closing the dialog other than OK lands here.
    void reject() override;

private:
    std::unique_ptr<Ui::gen_frmReport> ui_;
};

// Where a report dialog opens.
enum class ReportDialogPlace { OverMainWindow, ScreenCentre };

// Shows the report dialog modally and returns gsReportTarget as it leaves it. Over the main
// window it is centred on `opener` (the main window); at the screen centre on its screen.
QString ShowReportDialog(QWidget* opener, ReportDialogPlace place = ReportDialogPlace::OverMainWindow);

}  // namespace marlevo
