// A report's table on its pages.
#include "platform/report/report_table.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace report {
namespace {

constexpr double TABLE_POINTS = 10;
constexpr double CELL_PADDING_MM = 1.5;
constexpr double RULE_MM = 0.2;

// Column widths: each column as wide as its widest cell. When they do not fit side by side, the
// columns narrower than an equal share of what is left keep their width, round after round, and
// the others share the rest equally.
std::vector<double> column_widths(const std::vector<double>& natural, double available) {
    double total = 0;
    for (double width : natural)
        total += width;
    if (total <= available)
        return natural;
    std::vector<bool> kept(natural.size(), false);
    double left = available;
    size_t open = natural.size();
    for (bool changed = true; changed && open > 0;) {
        changed = false;
        const double share = left / static_cast<double>(open);
        for (size_t i = 0; i < natural.size(); ++i) {
            if (!kept[i] && natural[i] <= share) {
                kept[i] = true;
                left -= natural[i];
                --open;
                changed = true;
            }
        }
    }
    std::vector<double> widths = natural;
    for (size_t i = 0; i < natural.size(); ++i) {
        if (!kept[i])
            widths[i] = left / static_cast<double>(open);
    }
    return widths;
}

// A row set in its columns: each cell's lines, and the height of the tallest cell's lines.
struct SetRow {
    std::vector<std::unique_ptr<QTextLayout>> cells;
    double height = 0;
};

class TableWriter {
public:
    TableWriter(PageFlow& flow, const std::vector<std::string>& header,
                const std::vector<std::vector<std::string>>& rows)
        : m_flow(flow), m_header(header), m_rows(rows), m_font(text_font(TABLE_POINTS)),
          m_bold(text_font(TABLE_POINTS, true)), m_padding(flow.mm(CELL_PADDING_MM)) {
        size_t columns = header.size();
        for (const auto& row : rows)
            columns = std::max(columns, row.size());
        std::vector<double> natural(columns, 0);
        measure(header, m_bold, natural);
        for (const auto& row : rows)
            measure(row, m_font, natural);
        m_widths = column_widths(natural, flow.width);
        for (double width : m_widths)
            m_table_width += width;
    }

    void write() {
        if (m_widths.empty())
            return;
        const SetRow header = set_row(m_header, m_bold);
        m_header_height = m_header.empty() ? 0 : header.height + 2 * m_padding;
        SetRow next = m_rows.empty() ? SetRow() : set_row(m_rows.front(), m_font);
        m_flow.make_room(m_header_height + (m_rows.empty() ? 0 : next.height + 2 * m_padding));
        write_header(header);
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (i > 0)
                next = set_row(m_rows[i], m_font);
            write_row(next, header);
        }
    }

private:
    void measure(const std::vector<std::string>& row, const QFont& font,
                 std::vector<double>& natural) const {
        const QFontMetricsF metrics(font, m_flow.painter.device());
        for (size_t i = 0; i < row.size(); ++i) {
            const double width = metrics.boundingRect(QRectF(), 0, to_qstring(row[i])).width();
            natural[i] = std::max(natural[i], std::ceil(width) + 2 * m_padding);
        }
    }

    SetRow set_row(const std::vector<std::string>& row, const QFont& font) const {
        SetRow set;
        for (size_t i = 0; i < m_widths.size(); ++i) {
            const QString text = i < row.size() ? to_qstring(row[i]) : QString();
            const double width = std::max(1.0, m_widths[i] - 2 * m_padding);
            set.cells.push_back(set_in_lines(text, font, m_flow.painter, width));
            set.height = std::max(set.height, lines_height(*set.cells.back()));
        }
        if (set.height == 0)
            set.height = QFontMetricsF(font, m_flow.painter.device()).height();
        return set;
    }

    void write_header(const SetRow& header) {
        if (m_header.empty())
            return;
        m_flow.painter.fillRect(QRectF(0, m_flow.y, m_table_width, m_header_height),
                                QColor(0xe6, 0xe6, 0xe6));
        std::vector<int> from(m_widths.size(), 0);
        write_lines(header, from, std::numeric_limits<double>::infinity());
    }

    // A row that fits below the last goes there; one that fits on a page goes on the next, under
    // the header; one taller than a page starts on a page of its own and runs on.
    void write_row(const SetRow& row, const SetRow& header) {
        const double height = row.height + 2 * m_padding;
        const double page_room = m_flow.height - m_header_height;
        if (height > m_flow.room() && (height <= page_room || m_flow.y > m_header_height)) {
            m_flow.new_page();
            write_header(header);
        }
        std::vector<int> from(m_widths.size(), 0);
        while (!write_lines(row, from, m_flow.room() - 2 * m_padding)) {
            m_flow.new_page();
            write_header(header);
        }
    }

    // Draws the lines of each cell from `from` on that fit within `room` below the row's top,
    // at least one of each cell so that a row always moves on, and moves the flow below them.
    // Returns true when every line of the row has been drawn.
    bool write_lines(const SetRow& row, std::vector<int>& from, double room) {
        QPainter& painter = m_flow.painter;
        painter.setPen(Qt::black);
        const bool from_the_top =
            std::all_of(from.begin(), from.end(), [](int i) { return i == 0; });
        double x = 0;
        double used = 0;
        bool finished = true;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const QTextLayout& cell = *row.cells[i];
            const int count = cell.lineCount();
            int& line = from[i];
            const double base = line < count ? cell.lineAt(line).y() : 0;
            for (bool first = true; line < count; ++line, first = false) {
                const QTextLine text_line = cell.lineAt(line);
                const double bottom = text_line.y() + text_line.height() - base;
                if (bottom > room && !first)
                    break;
                text_line.draw(&painter, QPointF(x + m_padding, m_flow.y + m_padding - base));
                used = std::max(used, bottom);
            }
            finished = finished && line >= count;
            x += m_widths[i];
        }
        m_flow.y += (from_the_top && finished ? row.height : used) + 2 * m_padding;
        painter.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), m_flow.mm(RULE_MM)));
        painter.drawLine(QPointF(0, m_flow.y), QPointF(m_table_width, m_flow.y));
        return finished;
    }

    PageFlow& m_flow;
    const std::vector<std::string>& m_header;
    const std::vector<std::vector<std::string>>& m_rows;
    QFont m_font;
    QFont m_bold;
    double m_padding;
    std::vector<double> m_widths;
    double m_table_width = 0;
    double m_header_height = 0;
};

} // namespace

void write_table(PageFlow& flow, const std::vector<std::string>& header,
                 const std::vector<std::vector<std::string>>& rows) {
    TableWriter(flow, header, rows).write();
}

} // namespace report
