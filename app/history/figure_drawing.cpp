// A figure drawn in a drawing window.
#include "app/history/figure_drawing.h"

#include "app/history/plotting.h"
#include "app/window/drawing_window.h"
#include "framework/graphics/gw_graphics.h"
#include "framework/text/gw_text.h"
#include "runtime/cp1251.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using report::FigurePoint;

// The window's paper as a frame whose world is the figure's paper.
struct Paper {
    PlotFrame frame;
    float pixels_per_unit = 1.0f;
    float across = 0.0f; // the window's size in pixels
    float down = 0.0f;
};

gw_point16 pixel_of(const Paper& paper, FigurePoint point) {
    const PlotPixel pixel = plot_world_to_pixel(paper.frame, point.x, point.y);
    return {static_cast<int16_t>(pixel.x), static_cast<int16_t>(pixel.y)};
}

void select_rgb(report::FigureColor color) {
    gw_set_color_rgb(gw_rgb_pack((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF));
}

void draw_area(const Paper& paper, const report::FigureArea& area) {
    if (area.outline.size() < 3)
        return;
    std::vector<gw_point16> points;
    points.reserve(area.outline.size());
    for (const FigurePoint point : area.outline)
        points.push_back(pixel_of(paper, point));
    select_rgb(area.color);
    gw_polygon(GW_FILLED, points.data(), static_cast<int32_t>(points.size()));
}

// A path of width w is drawn as lines side by side, one a pixel: at least one.
void draw_path(const Paper& paper, const report::FigurePath& path) {
    if (path.points.size() < 2)
        return;
    select_rgb(path.color);
    app_plot_set_line_style(path.dotted ? PLOT_LINE_DOTTED : PLOT_LINE_SOLID);
    const int32_t lines =
        std::max(1, static_cast<int32_t>(std::lround(path.width * paper.pixels_per_unit)));
    // Steep segments are thickened across, flat ones up and down.
    for (int32_t offset = 0; offset < lines; ++offset) {
        const int32_t shift = offset - (lines - 1) / 2;
        for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
            const gw_point16 from = pixel_of(paper, path.points[i]);
            const gw_point16 to = pixel_of(paper, path.points[i + 1]);
            const bool steep = std::abs(to.y - from.y) > std::abs(to.x - from.x);
            const int32_t dx = steep ? shift : 0;
            const int32_t dy = steep ? 0 : shift;
            gw_move_to(from.x + dx, from.y + dy, nullptr);
            gw_line_to(to.x + dx, to.y + dy);
        }
    }
    app_plot_set_line_style(PLOT_LINE_SOLID);
}

void draw_mark(const Paper& paper, const report::FigureMark& mark) {
    const gw_point16 centre = pixel_of(paper, mark.at);
    const int32_t half = std::max(2, static_cast<int32_t>(mark.size * paper.pixels_per_unit / 2));
    const int16_t control = mark.filled ? GW_FILLED : GW_OUTLINE;
    select_rgb(mark.color);
    const int32_t x = centre.x;
    const int32_t y = centre.y;
    switch (mark.shape) {
    case report::MarkShape::circle:
        gw_ellipse(control, x - half, y - half, x + half, y + half);
        break;
    case report::MarkShape::square: {
        const int32_t side = half * 4 / 5; // a square looks larger than a circle of its width
        gw_rectangle(control, x - side, y - side, x + side, y + side);
        break;
    }
    case report::MarkShape::triangle: {
        const gw_point16 points[] = {
            {static_cast<int16_t>(x), static_cast<int16_t>(y - half)},
            {static_cast<int16_t>(x + half), static_cast<int16_t>(y + half)},
            {static_cast<int16_t>(x - half), static_cast<int16_t>(y + half)}};
        gw_polygon(control, points, 3);
        break;
    }
    case report::MarkShape::diamond: {
        const gw_point16 points[] = {{static_cast<int16_t>(x), static_cast<int16_t>(y - half)},
                                     {static_cast<int16_t>(x + half), static_cast<int16_t>(y)},
                                     {static_cast<int16_t>(x), static_cast<int16_t>(y + half)},
                                     {static_cast<int16_t>(x - half), static_cast<int16_t>(y)}};
        gw_polygon(control, points, 4);
        break;
    }
    }
}

// The plotting layer's label size whose font has capitals about `capital_height` paper units
// high: its fonts for a label of size s stand about 2 s pixels high from top to bottom, their
// capitals about half of that.
float label_size_for(float capital_height, float pixels_per_unit) {
    return capital_height * pixels_per_unit * 0.5f;
}

void draw_text(const Paper& paper, const report::FigureText& text) {
    if (text.text.empty())
        return;
    const std::string shown = utf8_to_cp1251(text.text);
    const float size = label_size_for(text.size, paper.pixels_per_unit);
    const std::string_view spec = plot_font_for_size(size);
    if (gw_select_font(spec.data(), static_cast<int32_t>(spec.size())) <= 0)
        return;
    float x = text.at.x;
    if (text.anchor != report::TextAnchor::left) {
        const int16_t width = gw_get_text_extent(shown.data(), static_cast<int32_t>(shown.size()));
        if (width > 0) {
            const float units = static_cast<float>(width) / paper.pixels_per_unit;
            x -= text.anchor == report::TextAnchor::centre ? units / 2.0f : units;
        }
    }
    // The plotting layer places a text by its top-left corner: a font's top stands about 1.4
    // capital heights above its baseline.
    const PlotPixel at = plot_text_pixel(paper.across, paper.down, x, text.at.y + text.size * 1.4f);
    select_rgb(text.color);
    gw_set_text_color_rgb(gw_get_color());
    gw_move_to(at.x, at.y, nullptr);
    gw_draw_text(shown.data(), static_cast<int32_t>(shown.size()));
}

} // namespace

void app_draw_figure(int32_t p, const report::Figure& figure) {
    const std::optional<AppPlottingFrame> window = app_plotting_frame(p);
    if (!window || !app_plot_select_window(p, 0))
        return;
    Paper paper;
    paper.frame = plot_frame_box(window->pixels_across, window->pixels_down, 0.0f, 0.0f,
                                 PLOT_PAPER_WIDTH, PLOT_PAPER_HEIGHT);
    paper.frame.xmin = 0.0f;
    paper.frame.xmax = figure.width;
    paper.frame.ymin = 0.0f;
    paper.frame.ymax = figure.height;
    paper.pixels_per_unit = paper.frame.width / figure.width;
    paper.across = window->pixels_across;
    paper.down = window->pixels_down;
    for (const report::FigureArea& area : figure.areas)
        draw_area(paper, area);
    for (const report::FigurePath& path : figure.paths)
        draw_path(paper, path);
    for (const report::FigureMark& mark : figure.marks)
        draw_mark(paper, mark);
    for (const report::FigureText& text : figure.texts)
        draw_text(paper, text);
    gw_set_line_style(0xFFFF);
}
