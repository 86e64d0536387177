// A figure as plain data: bands, lines, marks and texts on a paper of its own, with no drawing in
// it. One renderer draws it in a window, another writes it into a document, so that what the user
// sees and what they take along are the same picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace report {

// A point on the figure's paper: x to the right, y upwards, origin at the bottom left, in the
// paper's own units (see Figure).
struct FigurePoint {
    float x = 0;
    float y = 0;

    friend bool operator==(const FigurePoint&, const FigurePoint&) = default;
};

// A colour as 0xRRGGBB.
using FigureColor = int32_t;

// A filled area without an outline: the band of a trend, a shaded box.
struct FigureArea {
    std::vector<FigurePoint> outline; // a closed polygon; three points or more
    FigureColor color = 0;
};

// A line through its points; `width` in paper units (0: the thinnest the device draws).
struct FigurePath {
    std::vector<FigurePoint> points;
    FigureColor color = 0;
    float width = 0;
    bool dotted = false;
};

enum class MarkShape : uint8_t { circle, square, triangle, diamond };

// A mark centred on `at`; `size` is its width in paper units. An open mark is drawn as its
// outline only, a filled one outline and inside in its colour.
struct FigureMark {
    FigurePoint at;
    MarkShape shape = MarkShape::circle;
    float size = 2;
    FigureColor color = 0;
    bool filled = true;
};

enum class TextAnchor : uint8_t { left, centre, right };

// A text in UTF-8 whose baseline starts (left), is centred (centre) or ends (right) at `at`;
// `size` is the height of its capitals in paper units.
struct FigureText {
    FigurePoint at;
    std::string text;
    float size = 4;
    FigureColor color = 0;
    TextAnchor anchor = TextAnchor::left;
};

// The figure: a paper of `width` x `height` units, drawn in this order: areas, paths, marks,
// texts, each in the order of its list. What lies outside the paper is cut off; an element with a
// coordinate, width or size that is not a number, or more than a thousand papers off, is left out.
struct Figure {
    float width = 240;
    float height = 180;
    std::vector<FigureArea> areas;
    std::vector<FigurePath> paths;
    std::vector<FigureMark> marks;
    std::vector<FigureText> texts;
};

} // namespace report
