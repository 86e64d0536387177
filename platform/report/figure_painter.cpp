// Drawing a plain-data figure with Qt's painter.
#include "platform/report/figure_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

// The font of the figure's texts: one with Cyrillic, which every installation has (the program
// depends on its package).
constexpr const char* FIGURE_FONT = "Liberation Sans";

QColor to_color(FigureColor color) {
    return QColor((color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff);
}

// From the figure's paper (y up, from the bottom left) to the device (y down, from the target's
// top left).
//
// A coordinate or length that is not a number, or so far off that it overflows the document's
// numbers (the toolkit writes them through a 32-bit integer part), would go into the document as
// such and spoil the page: an element with one is left out. A thousand papers away is far beyond
// anything a figure means to draw, and well inside what the document can hold.
class PaperToDevice {
public:
    PaperToDevice(const QRectF& target, const Figure& figure)
        : m_target(target), m_scale(target.width() / figure.width), m_paper_width(figure.width),
          m_paper_height(figure.height) {}

    QPointF point(FigurePoint p) const {
        return {m_target.left() + p.x * m_scale, m_target.top() + (m_paper_height - p.y) * m_scale};
    }
    double length(float paper_length) const { return paper_length * m_scale; }

    bool usable(FigurePoint p) const {
        return within(p.x, m_paper_width) && within(p.y, m_paper_height);
    }
    bool usable(const std::vector<FigurePoint>& points) const {
        return std::all_of(points.begin(), points.end(),
                           [this](FigurePoint p) { return usable(p); });
    }
    bool usable(float paper_length) const {
        return within(paper_length, std::max(m_paper_width, m_paper_height));
    }

private:
    static constexpr float FAR_OFF = 1000;
    static bool within(float value, float paper) {
        return std::isfinite(value) && std::abs(value) <= FAR_OFF * paper;
    }

    QRectF m_target;
    double m_scale;
    float m_paper_width;
    float m_paper_height;
};

void paint_area(QPainter& painter, const FigureArea& area, const PaperToDevice& to_device) {
    if (area.outline.size() < 3 || !to_device.usable(area.outline))
        return;
    QPolygonF polygon;
    for (FigurePoint p : area.outline)
        polygon << to_device.point(p);
    painter.setPen(Qt::NoPen);
    painter.setBrush(to_color(area.color));
    painter.drawPolygon(polygon, Qt::WindingFill);
}

// A dotted line is dots as long as the line is wide, two widths apart. A line of width 0 is the
// device's thinnest, whose dots would be too short to see: they are given a length of their own,
// about a quarter of a millimetre, by the dash pattern (which counts in pen widths, one device
// unit for the thinnest pen).
void paint_path(QPainter& painter, const FigurePath& path, const PaperToDevice& to_device) {
    if (path.points.size() < 2 || !to_device.usable(path.points) || !to_device.usable(path.width))
        return;
    QPolygonF line;
    for (FigurePoint p : path.points)
        line << to_device.point(p);
    const double width = std::max(0.0, to_device.length(path.width));
    QPen pen(to_color(path.color), width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(path.dotted ? Qt::FlatCap : Qt::RoundCap);
    if (path.dotted) {
        const double dot = width > 0 ? 1.0 : painter.device()->logicalDpiX() / 100.0;
        pen.setDashPattern({dot, 2 * dot});
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
}

// A mark's shape centred on its point, `width` device units wide; the triangle points up.
QPainterPath mark_outline(MarkShape shape, QPointF centre, double width) {
    const double half = width / 2;
    QPainterPath outline;
    switch (shape) {
    case MarkShape::circle:
        outline.addEllipse(centre, half, half);
        break;
    case MarkShape::square:
        outline.addRect(QRectF(centre.x() - half, centre.y() - half, width, width));
        break;
    case MarkShape::triangle: {
        const double half_height = width * std::sqrt(3.0) / 4;
        outline.addPolygon(QPolygonF({{centre.x(), centre.y() - half_height},
                                      {centre.x() + half, centre.y() + half_height},
                                      {centre.x() - half, centre.y() + half_height}}));
        outline.closeSubpath();
        break;
    }
    case MarkShape::diamond:
        outline.addPolygon(QPolygonF({{centre.x(), centre.y() - half},
                                      {centre.x() + half, centre.y()},
                                      {centre.x(), centre.y() + half},
                                      {centre.x() - half, centre.y()}}));
        outline.closeSubpath();
        break;
    }
    return outline;
}

// An open mark's outline is an eighth of its width, so that it reads as a ring at every size.
void paint_mark(QPainter& painter, const FigureMark& mark, const PaperToDevice& to_device) {
    if (!to_device.usable(mark.at) || !to_device.usable(mark.size) || !(mark.size > 0))
        return;
    const double width = to_device.length(mark.size);
    const QColor color = to_color(mark.color);
    painter.setPen(QPen(color, mark.filled ? width / 16 : width / 8));
    painter.setBrush(mark.filled ? QBrush(color) : QBrush(Qt::NoBrush));
    painter.drawPath(mark_outline(mark.shape, to_device.point(mark.at), width));
}

// The font whose capitals are `cap_height` device units high, found from the capitals of a
// reference size (the two are proportional for an outline font).
QFont font_of_cap_height(const QPainter& painter, double cap_height) {
    constexpr double REFERENCE_POINTS = 100;
    QFont font(FIGURE_FONT);
    font.setPointSizeF(REFERENCE_POINTS);
    const double reference = QFontMetricsF(font, painter.device()).capHeight();
    if (reference > 0)
        font.setPointSizeF(REFERENCE_POINTS * cap_height / reference);
    return font;
}

void paint_text(QPainter& painter, const FigureText& text, const PaperToDevice& to_device) {
    if (text.text.empty() || !to_device.usable(text.at) || !to_device.usable(text.size) ||
        !(text.size > 0))
        return;
    const double cap_height = to_device.length(text.size);
    const QString string =
        QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size()));
    const QFont font = font_of_cap_height(painter, cap_height);
    const double advance = QFontMetricsF(font, painter.device()).horizontalAdvance(string);
    QPointF baseline = to_device.point(text.at);
    if (text.anchor == TextAnchor::centre)
        baseline.rx() -= advance / 2;
    else if (text.anchor == TextAnchor::right)
        baseline.rx() -= advance;
    painter.setFont(font);
    painter.setPen(to_color(text.color));
    painter.drawText(baseline, string);
}

} // namespace

bool figure_has_content(const Figure& figure) {
    const bool paper = std::isfinite(figure.width) && std::isfinite(figure.height) &&
                       figure.width > 0 && figure.height > 0;
    return paper && !(figure.areas.empty() && figure.paths.empty() && figure.marks.empty() &&
                      figure.texts.empty());
}

void paint_figure(QPainter& painter, const Figure& figure, const QRectF& target) {
    if (!figure_has_content(figure) || target.isEmpty())
        return;
    const PaperToDevice to_device(target, figure);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(target, Qt::IntersectClip);
    for (const FigureArea& area : figure.areas)
        paint_area(painter, area, to_device);
    for (const FigurePath& path : figure.paths)
        paint_path(painter, path, to_device);
    for (const FigureMark& mark : figure.marks)
        paint_mark(painter, mark, to_device);
    for (const FigureText& text : figure.texts)
        paint_text(painter, text, to_device);
    painter.restore();
}

} // namespace report
