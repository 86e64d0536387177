// The flow of a report's blocks down its pages, and the text setting they share.
#include "platform/report/page_flow.h"

#include <QPainter>
#include <QPdfWriter>

namespace report {

// Converts to the writer's device units at its resolution: at 1200 dpi, 25.4 mm gives 1200 units,
// and 10 mm gives about 472.4.
double PageFlow::mm(double millimetres) const {
    return millimetres * writer.resolution() / 25.4;
}

void PageFlow::new_page() {
    writer.newPage();
    y = 0;
}

// At the top of a page (y is 0), a block that does not fit starts there anyway, because breaking
// would only leave an empty page.
void PageFlow::make_room(double block) {
    if (y > 0 && block > room())
        new_page();
}

QString to_qstring(const std::string& text) {
    QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // QTextLayout breaks a line at a Unicode line separator but not at '\n', so each '\n' is
    // turned into one.
    string.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return string;
}

QFont text_font(double points, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Each line takes the full width and is placed directly below the previous one, starting at 0. A
// word wider than `width` is broken anywhere.
std::unique_ptr<QTextLayout> set_in_lines(const QString& text, const QFont& font,
                                          const QPainter& painter, double width) {
    auto layout = std::make_unique<QTextLayout>(text, font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    double top = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, top));
        top += line.height();
    }
    layout->endLayout();
    return layout;
}

// The height runs from 0 to the bottom of the last line. An empty layout gives 0, which also
// avoids calling lineAt(-1).
double lines_height(const QTextLayout& layout) {
    const int count = layout.lineCount();
    if (count == 0)
        return 0;
    const QTextLine last = layout.lineAt(count - 1);
    return last.y() + last.height();
}

} // namespace report
