// A screen's length in device pixels from what the window system gives: a length in its own
// units and the ratio of device pixels to them. Plain arithmetic, no window system.
#pragma once

#include <cstdint>

namespace ui {

struct DevicePixels {
    int32_t pixels = 0;
    // False when more than one whole number of device pixels gives back `length`: the pixels are
    // then the nearest to length x ratio, a guess.
    bool exact = true;
};

// `length` in the window system's units, `ratio` device pixels to one unit. A whole ratio (1 on
// X11, the output's scale on Wayland) gives the exact pixels. A fractional one (QT_SCALE_FACTOR,
// a per-screen factor) means the toolkit rounded the device pixels to whole units
// (round(pixels / ratio) = length): exact when only one whole number of pixels rounds to
// `length` (1366 at 1.25 from 1093), a guess when two do (2560 or 2561 at 1.5 from 1707).
DevicePixels device_pixels(int32_t length, double ratio);

} // namespace ui
