// A report as a PDF document: a title, a figure, paragraphs and a table, written whole or not at
// all. The toolkit that writes it stays behind this header.
#pragma once

#include "platform/report/report_document.h"

#include <filesystem>
#include <string>

namespace report {

struct ReportOutcome {
    bool written = false;
    // When not written: why, in the words of the system or the toolkit, for the trace and the
    // status bar (e.g. "/home/u/talvena-report-2026-12-13.pdf: cannot write: No space left on
    // device").
    std::string reason;
};

// Writes the document as a PDF at `path`: into a temporary file beside it (".talvena-report-"
// and six random characters), flushed to the disk and renamed over `path` only once it is whole,
// so that `path` is at every moment absent, the old file or the new one. On failure nothing is
// left behind and `path` is as it was: a missing or read-only folder, a folder at `path`, a full
// disk, or a document the toolkit could not make. The new file's mode is an ordinary new file's
// (0666 less the umask).
//
// Any thread. The drawing needs the toolkit's application object (a QGuiApplication or above,
// as start_application in platform/ui makes) and is done on its thread: there at once, from
// another thread handed over and awaited (ui::call), the file itself then written on the calling
// thread. Without an application object (a tool or test that made none) nothing is drawn or
// written and the outcome says so; when the program is ending while the caller waits, likewise.
ReportOutcome write_pdf_report(const std::filesystem::path& path, const ReportDocument& document);

} // namespace report
