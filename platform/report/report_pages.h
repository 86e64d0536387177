// Laying out a report on A4 landscape pages as a PDF in memory. Private to platform/report.
#pragma once

#include "platform/report/report_document.h"

#include <string>

namespace report {

struct PdfBytes {
    std::string bytes;   // the whole document, when made
    std::string failure; // otherwise why not, in the toolkit's words
};

// Lays out `document` as pdf_report.h describes and returns the PDF. Needs the toolkit's
// application object (QGuiApplication or above) and runs on its thread only.
PdfBytes render_pdf(const ReportDocument& document);

} // namespace report
