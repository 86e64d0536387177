// Laying out a report on A4 landscape pages as a PDF in memory.
#include "platform/report/report_pages.h"

#include "platform/report/figure_painter.h"
#include "platform/report/page_flow.h"
#include "platform/report/report_table.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace report {
namespace {

constexpr double TITLE_POINTS = 18;
constexpr double BODY_POINTS = 11;
constexpr double MARGIN_MM = 15;
constexpr double TITLE_GAP_MM = 5;
constexpr double BLOCK_GAP_MM = 3;

// A paragraph wrapped to the width, line by line, so that a long one runs onto the next page.
void write_paragraph(PageFlow& flow, const std::string& text, const QFont& font) {
    const auto layout = set_in_lines(to_qstring(text), font, flow.painter, flow.width);
    flow.painter.setPen(Qt::black);
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        flow.make_room(line.height());
        line.draw(&flow.painter, QPointF(0, flow.y - line.y()));
        flow.y += line.height();
    }
}

void write_paragraphs(PageFlow& flow, const std::vector<std::string>& paragraphs) {
    const QFont font = text_font(BODY_POINTS);
    for (const std::string& paragraph : paragraphs) {
        write_paragraph(flow, paragraph, font);
        flow.y += flow.mm(BLOCK_GAP_MM);
    }
}

// The figure below the title: as wide as the page, or less where it would run past the page's
// foot, keeping its proportions, centred. Below a title so long that less than a third of the
// page is left, it takes the next page.
void write_figure(PageFlow& flow, const Figure& figure) {
    if (!figure_has_content(figure))
        return;
    flow.make_room(flow.height / 3);
    const double scale = std::min(flow.width / figure.width, flow.room() / figure.height);
    if (!(scale > 0))
        return;
    const QSizeF size(figure.width * scale, figure.height * scale);
    paint_figure(flow.painter, figure,
                 QRectF(QPointF((flow.width - size.width()) / 2, flow.y), size));
    flow.y += size.height() + flow.mm(BLOCK_GAP_MM);
}

void write_pages(PageFlow& flow, const ReportDocument& document) {
    if (!document.title.empty()) {
        write_paragraph(flow, document.title, text_font(TITLE_POINTS, true));
        flow.y += flow.mm(TITLE_GAP_MM);
    }
    write_figure(flow, document.figure);
    write_paragraphs(flow, document.paragraphs);
    if (!document.table_header.empty() || !document.table_rows.empty()) {
        write_table(flow, document.table_header, document.table_rows);
        flow.y += flow.mm(BLOCK_GAP_MM);
    }
    write_paragraphs(flow, document.closing);
}

} // namespace

PdfBytes render_pdf(const ReportDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(to_qstring(document.title));
        writer.setCreator(to_qstring(document.author));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(MARGIN_MM, MARGIN_MM, MARGIN_MM, MARGIN_MM),
                                         QPageLayout::Millimeter));
        QPainter painter;
        if (!painter.begin(&writer))
            return {{}, "the PDF writer could not start painting"};
        PageFlow flow{writer, painter, static_cast<double>(writer.width()),
                      static_cast<double>(writer.height())};
        write_pages(flow, document);
        if (!painter.end())
            return {{}, "the PDF writer could not finish the document"};
    }
    const QByteArray& bytes = buffer.data();
    if (bytes.isEmpty())
        return {{}, "the PDF writer made no document"};
    return {std::string(bytes.constData(), static_cast<size_t>(bytes.size())), {}};
}

} // namespace report
