// Drawing the Landolt ring.
#include "app/vision/landolt_ring.h"

#include "app/acuity/landolt_shape.h"
#include "app/acuity/ring_size.h"
#include "app/window/random.h"
#include "app/window/rgb_colors.h"
#include "framework/graphics/gw_graphics.h"

#include <algorithm>
#include <vector>

// The centre keeps its half pixel: with an odd width it is the middle of a pixel, with an even
// one the edge between two. Everything white is cleared first; the grey pixels then go to the
// surface in one call, so the ring appears whole.
int32_t app_draw_landolt_ring(float v, float distance_cm, float diagonal_in, int16_t width,
                              int16_t height, int32_t nx, int32_t ny, LandoltRingDrawn* drawn) {
    const float s = app_ring_scale(v, distance_cm, diagonal_in, nx, ny);
    const float cx = static_cast<float>(width) / 2.0f;
    const float cy = static_cast<float>(height) / 2.0f;

    gw_set_color_rgb(RGB_WHITE);
    gw_rectangle(GW_FILLED, 0, 0, nx - 1, ny - 1);

    LandoltRingDrawn ring;
    ring.side = app_ring_side(app_random_uniform());
    ring.tilt = app_ring_tilt(app_random_uniform());
    const LandoltShape shape = app_landolt_shape(s, cx, cy, ring.side, ring.tilt);
    const LandoltGreys greys = app_landolt_greys(shape, width, height);

    std::vector<int16_t> xs;
    std::vector<int16_t> ys;
    std::vector<int32_t> colors;
    bool any = false;
    for (int32_t y = greys.y1; y < greys.y1 + greys.rows; ++y) {
        for (int32_t x = greys.x1; x < greys.x1 + greys.columns; ++x) {
            const uint8_t grey = greys.at(x, y);
            if (grey == 255)
                continue;
            xs.push_back(static_cast<int16_t>(x));
            ys.push_back(static_cast<int16_t>(y));
            colors.push_back(static_cast<int32_t>(grey) * 0x010101);
            if (!any) {
                ring.x1 = ring.x2 = x;
                ring.y1 = ring.y2 = y;
                any = true;
            }
            ring.x1 = std::min(ring.x1, x);
            ring.x2 = std::max(ring.x2, x);
            ring.y2 = y;
        }
    }
    gw_set_pixels_rgb(static_cast<int32_t>(xs.size()), xs.data(), ys.data(), colors.data());
    ring.gap_drawn_px = app_landolt_gap_drawn(shape, greys);
    if (drawn)
        *drawn = ring;
    return ring.side;
}
