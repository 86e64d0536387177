// A report as a PDF document: drawn where the toolkit lives, written whole beside its path.
#include "platform/report/pdf_report.h"

#include "platform/report/report_pages.h"
#include "platform/report/whole_file.h"
#include "platform/ui/gui_thread.h"

#include <QGuiApplication>
#include <memory>

namespace report {
namespace {

constexpr const char* TEMPORARY_PREFIX = ".talvena-report-";

// The drawing needs the application object and its thread. From another thread it is handed
// over with a copy of the document and a result of its own, both shared with the work: when the
// program is ending the caller stops waiting, and the work may still run after it has returned.
PdfBytes render_on_gui_thread(const ReportDocument& document) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {{}, "no window system application to draw the document with"};
    if (ui::on_gui_thread())
        return render_pdf(document);
    struct Job {
        ReportDocument document;
        PdfBytes pdf;
    };
    auto job = std::make_shared<Job>(Job{document, {}});
    if (!ui::call([job] { job->pdf = render_pdf(job->document); }))
        return {{}, "the program is ending"};
    return std::move(job->pdf);
}

} // namespace

ReportOutcome write_pdf_report(const std::filesystem::path& path, const ReportDocument& document) {
    PdfBytes pdf = render_on_gui_thread(document);
    if (pdf.bytes.empty())
        return {false, path.string() + ": cannot write: " + pdf.failure};
    FileOutcome file = write_whole_file(path, pdf.bytes, TEMPORARY_PREFIX);
    return {file.written, std::move(file.reason)};
}

} // namespace report
