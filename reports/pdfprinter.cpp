#include "pdfprinter.h"

#include <QPageSize>
#include <QPrinter>

namespace marlevo {

ReportPrinterFactory pdfReportPrinter(const QString& path) {
    return [path] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setOutputFileName(path);
        return printer;
    };
}

}  // namespace marlevo
