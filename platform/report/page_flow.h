// The flow of a report's blocks down its pages, and the text setting they share. Private to
// platform/report.
#pragma once

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <string>

class QPainter;
class QPdfWriter;

namespace report {

// Where the next block goes: the painter's origin is the top left of the area inside the
// margins, `width` x `height` device units, and `y` the top of what comes next.
struct PageFlow {
    QPdfWriter& writer;
    QPainter& painter;
    double width = 0;
    double height = 0;
    double y = 0;

    double mm(double millimetres) const;
    double room() const { return height - y; }
    void new_page();
    // Starts a new page unless `block` fits below `y`. A block taller than a page goes at the top
    // of one all the same.
    void make_room(double block);
};

// A text of the document as the toolkit takes it: from UTF-8 (a malformed sequence becomes the
// replacement character), a line break breaking the line there.
QString to_qstring(const std::string& text);

// Liberation Sans, which has Cyrillic and is always installed (the program depends on its
// package); Qt embeds the glyphs used, with their characters, so that the text can be found and
// copied.
QFont text_font(double points, bool bold = false);

// `text` set in lines of at most `width` device units (a word longer than that broken where it
// must), the lines placed one under the other from 0. Drawn with the painter's pen.
std::unique_ptr<QTextLayout> set_in_lines(const QString& text, const QFont& font,
                                          const QPainter& painter, double width);

// The height of the lines of `layout` together.
double lines_height(const QTextLayout& layout);

} // namespace report
