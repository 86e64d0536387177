// The Landolt ring's size for an acuity, a distance and a screen.
#include "app/acuity/ring_size.h"

#include <algorithm>
#include <cmath>

namespace {

// The reference distance and acuity: at 500 cm a ring for 0.1 has the reference sizes.
constexpr float REFERENCE_DISTANCE_CM = 500.0f;
constexpr float REFERENCE_ACUITY = 0.1f;
constexpr float MM_PER_INCH = 25.4f;

} // namespace

// The geometry is computed in single precision throughout, as the viewing parameters are held;
// the rounding of every coordinate then matches from one run to the next and between machines.
float app_pixel_pitch_mm(float diagonal_in, int32_t nx, int32_t ny) {
    const auto across = static_cast<float>(nx);
    const auto down = static_cast<float>(ny);
    return MM_PER_INCH * diagonal_in / std::sqrt(across * across + down * down);
}

float app_ring_scale(float v, float distance_cm, float diagonal_in, int32_t nx, int32_t ny) {
    return (distance_cm / REFERENCE_DISTANCE_CM) * (REFERENCE_ACUITY / v) /
           app_pixel_pitch_mm(diagonal_in, nx, ny);
}

double app_ring_gap_pixels(float v, float distance_cm, float diagonal_in, int32_t nx, int32_t ny) {
    return static_cast<double>(LANDOLT_REFERENCE_MM.gap_width *
                               app_ring_scale(v, distance_cm, diagonal_in, nx, ny));
}

int32_t app_ring_side(float u1) {
    return u1 > 0.5f ? RING_GAP_RIGHT : RING_GAP_LEFT;
}

int32_t app_ring_tilt(float u2) {
    if (u2 < 0.333f)
        return -45;
    if (u2 >= 0.667f)
        return 45;
    return 0;
}

double app_ring_gap_drawn_pixels(float v, float distance_cm, float diagonal_in, int16_t width,
                                 int16_t height, int32_t nx, int32_t ny) {
    const double s = app_ring_scale(v, distance_cm, diagonal_in, nx, ny);
    double narrowest = 0.0;
    bool first = true;
    for (const int32_t side : {RING_GAP_LEFT, RING_GAP_RIGHT}) {
        for (const int32_t tilt : {-45, 0, 45}) {
            const LandoltShape shape = app_landolt_shape(s, width / 2.0, height / 2.0, side, tilt);
            const double gap =
                app_landolt_gap_drawn(shape, app_landolt_greys(shape, width, height));
            narrowest = first ? gap : std::min(narrowest, gap);
            first = false;
        }
    }
    return narrowest;
}
