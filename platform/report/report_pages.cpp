// Laying out a report on A4 landscape pages as a PDF in memory.
#include "platform/report/report_pages.h"

#include "platform/report/figure_painter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>

namespace report {
namespace {

// Liberation has Cyrillic and is always installed (the program depends on its package); Qt
// embeds the glyphs used, with their characters, so that the text can be found and copied.
constexpr const char* TEXT_FONT = "Liberation Sans";
constexpr double TITLE_POINTS = 18;
constexpr double BODY_POINTS = 11;
constexpr double TABLE_POINTS = 10;
constexpr double MARGIN_MM = 15;
constexpr double TITLE_GAP_MM = 5;
constexpr double PARAGRAPH_GAP_MM = 3;
constexpr double CELL_PADDING_MM = 1.5;
constexpr int TABLE_TEXT_FLAGS = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

QString to_qstring(const std::string& text) {
    QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // A line break inside a paragraph or a cell breaks the line there.
    string.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return string;
}

QFont text_font(double points, bool bold = false) {
    QFont font(TEXT_FONT);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The flow of blocks down the pages: the painter's origin is the top left of the area inside
// the margins, and `y` the top of what comes next.
struct Flow {
    QPdfWriter& writer;
    QPainter& painter;
    double width = 0;
    double height = 0;
    double y = 0;

    double mm(double millimetres) const { return millimetres * writer.resolution() / 25.4; }

    void new_page() {
        writer.newPage();
        y = 0;
    }
    // Starts a new page unless `block` fits below `y`; a block taller than a page is put at
    // the top of one all the same, where it is cut off at the bottom margin.
    void make_room(double block) {
        if (y > 0 && y + block > height)
            new_page();
    }
};

// A paragraph wrapped to the width, line by line, so that a long one runs onto the next page.
void write_paragraph(Flow& flow, const std::string& text, const QFont& font) {
    QTextLayout layout(to_qstring(text), font, flow.painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(flow.width);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout.endLayout();
    flow.painter.setPen(Qt::black);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        flow.make_room(line.height());
        line.draw(&flow.painter, QPointF(0, flow.y - line.y()));
        flow.y += line.height();
    }
}

void write_paragraphs(Flow& flow, const std::vector<std::string>& paragraphs) {
    const QFont font = text_font(BODY_POINTS);
    for (const std::string& paragraph : paragraphs) {
        write_paragraph(flow, paragraph, font);
        flow.y += flow.mm(PARAGRAPH_GAP_MM);
    }
}

// The figure below the title: as wide as the page, or less where it would run past the bottom,
// keeping its proportions, centred.
void write_figure(Flow& flow, const Figure& figure) {
    if (!figure_has_content(figure))
        return;
    const double scale =
        std::min(flow.width / figure.width, (flow.height - flow.y) / figure.height);
    if (!(scale > 0))
        return;
    const QSizeF size(figure.width * scale, figure.height * scale);
    paint_figure(flow.painter, figure,
                 QRectF(QPointF((flow.width - size.width()) / 2, flow.y), size));
    flow.y += size.height() + flow.mm(PARAGRAPH_GAP_MM);
}

// Column widths: each column as wide as its widest cell. When they do not fit side by side the
// narrow columns keep their width and the rest share what is left equally, their cells wrapped.
std::vector<double> column_widths(const std::vector<double>& natural, double available) {
    std::vector<double> widths = natural;
    std::vector<bool> fixed(natural.size(), false);
    double total = 0;
    for (double width : natural)
        total += width;
    if (total <= available)
        return widths;
    double left = available;
    size_t open = natural.size();
    for (bool changed = true; changed && open > 0;) {
        changed = false;
        const double share = left / static_cast<double>(open);
        for (size_t i = 0; i < natural.size(); ++i) {
            if (!fixed[i] && natural[i] <= share) {
                fixed[i] = true;
                left -= natural[i];
                --open;
                changed = true;
            }
        }
    }
    for (size_t i = 0; i < natural.size(); ++i) {
        if (!fixed[i])
            widths[i] = left / static_cast<double>(open);
    }
    return widths;
}

class TableWriter {
public:
    TableWriter(Flow& flow, const ReportDocument& document)
        : m_flow(flow), m_header(document.table_header), m_rows(document.table_rows),
          m_font(text_font(TABLE_POINTS)), m_bold(text_font(TABLE_POINTS, true)),
          m_padding(flow.mm(CELL_PADDING_MM)) {
        size_t columns = m_header.size();
        for (const auto& row : m_rows)
            columns = std::max(columns, row.size());
        std::vector<double> natural(columns, 0);
        measure(m_header, m_bold, natural);
        for (const auto& row : m_rows)
            measure(row, m_font, natural);
        m_widths = column_widths(natural, flow.width);
    }

    // Rows are never split: one that does not fit below the last starts the next page, under
    // the header again. The header does not stand alone at a page's foot either.
    void write() {
        if (m_widths.empty())
            return;
        const double header_height = m_header.empty() ? 0 : row_height(m_header, m_bold);
        const double first_height = m_rows.empty() ? 0 : row_height(m_rows.front(), m_font);
        m_flow.make_room(header_height + first_height);
        write_header(header_height);
        for (const auto& row : m_rows) {
            const double height = row_height(row, m_font);
            if (m_flow.y > 0 && m_flow.y + height > m_flow.height) {
                m_flow.new_page();
                write_header(header_height);
            }
            write_row(row, m_font, height);
        }
        m_flow.y += m_flow.mm(PARAGRAPH_GAP_MM);
    }

private:
    static const std::string& cell(const std::vector<std::string>& row, size_t column) {
        static const std::string EMPTY;
        return column < row.size() ? row[column] : EMPTY;
    }

    void measure(const std::vector<std::string>& row, const QFont& font,
                 std::vector<double>& natural) const {
        const QFontMetricsF metrics(font, m_flow.painter.device());
        for (size_t i = 0; i < row.size(); ++i) {
            const double width = metrics.boundingRect(QRectF(), 0, to_qstring(row[i])).width();
            natural[i] = std::max(natural[i], width + 2 * m_padding);
        }
    }

    double row_height(const std::vector<std::string>& row, const QFont& font) const {
        const QFontMetricsF metrics(font, m_flow.painter.device());
        double height = metrics.height();
        for (size_t i = 0; i < m_widths.size(); ++i) {
            const QRectF room(0, 0, std::max(1.0, m_widths[i] - 2 * m_padding), 1e9);
            height = std::max(
                height,
                metrics.boundingRect(room, TABLE_TEXT_FLAGS, to_qstring(cell(row, i))).height());
        }
        return height + 2 * m_padding;
    }

    void write_header(double height) {
        if (m_header.empty())
            return;
        double table_width = 0;
        for (double width : m_widths)
            table_width += width;
        m_flow.painter.fillRect(QRectF(0, m_flow.y, table_width, height), QColor(0xe6, 0xe6, 0xe6));
        write_row(m_header, m_bold, height);
    }

    void write_row(const std::vector<std::string>& row, const QFont& font, double height) {
        QPainter& painter = m_flow.painter;
        painter.setFont(font);
        painter.setPen(Qt::black);
        double x = 0;
        for (size_t i = 0; i < m_widths.size(); ++i) {
            const QRectF room(x + m_padding, m_flow.y + m_padding, m_widths[i] - 2 * m_padding,
                              height - 2 * m_padding);
            painter.drawText(room, TABLE_TEXT_FLAGS, to_qstring(cell(row, i)));
            x += m_widths[i];
        }
        m_flow.y += height;
        painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), m_flow.mm(0.2)));
        painter.drawLine(QPointF(0, m_flow.y), QPointF(x, m_flow.y));
    }

    Flow& m_flow;
    const std::vector<std::string>& m_header;
    const std::vector<std::vector<std::string>>& m_rows;
    QFont m_font;
    QFont m_bold;
    double m_padding;
    std::vector<double> m_widths;
};

void write_pages(Flow& flow, const ReportDocument& document) {
    if (!document.title.empty()) {
        write_paragraph(flow, document.title, text_font(TITLE_POINTS, true));
        flow.y += flow.mm(TITLE_GAP_MM);
    }
    write_figure(flow, document.figure);
    write_paragraphs(flow, document.paragraphs);
    TableWriter(flow, document).write();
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
        Flow flow{writer, painter, static_cast<double>(writer.width()),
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
