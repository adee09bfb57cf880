// A printer for the report output that writes an A4 PDF file instead of using the default
// printer, so tests and benchmarks can print and read the result back.
#pragma once

#include <QString>

#include "reportoutput.h"

namespace marlevo {

ReportPrinterFactory pdfReportPrinter(const QString& path);

}  // namespace marlevo
