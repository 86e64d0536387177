// A report as a PDF document: a title, a figure, paragraphs and a table, written whole or not at
// all. The toolkit that writes it stays behind this header.
#pragma once

#include "platform/report/figure.h"

#include <filesystem>
#include <string>
#include <vector>

namespace report {

// What the document holds, every text in UTF-8 and in the run's language. Pages are A4 landscape;
// the figure fills the first page's width below the title, keeping its proportions; the
// paragraphs follow it, then the table (its header repeated on every page it runs onto), then
// the closing paragraphs.
struct ReportDocument {
    std::string title;
    std::string author; // the document's metadata: the program that made it
    Figure figure;
    std::vector<std::string> paragraphs;
    std::vector<std::string> table_header;
    std::vector<std::vector<std::string>> table_rows; // each as long as the header
    std::vector<std::string> closing;
};

struct ReportOutcome {
    bool written = false;
    // When not written: why, in the words of the system or the toolkit, for the trace and the
    // status bar (e.g. "/home/u/talvena-report-2026-12-13.pdf: cannot write: No space left on
    // device").
    std::string reason;
};

// Writes the document as a PDF at `path`: into a temporary file beside it, which is renamed over
// `path` only once it is whole, so that `path` is at every moment absent, the old file or the new
// one. On failure nothing is left behind. Any thread: the work is done on the GUI thread when the
// application object exists, and without it (tests) on the calling thread.
ReportOutcome write_pdf_report(const std::filesystem::path& path, const ReportDocument& document);

} // namespace report
