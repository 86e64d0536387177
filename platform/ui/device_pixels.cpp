// A screen's length in device pixels from a length in the window system's units and a ratio.
#include "platform/ui/device_pixels.h"

#include <cmath>

namespace ui {

DevicePixels device_pixels(int32_t length, double ratio) {
    if (length <= 0 || !(ratio > 0.0))
        return {0, false};
    const double product = length * ratio;
    const auto nearest = static_cast<int32_t>(std::lround(product));
    constexpr double WHOLE = 1e-9;
    if (std::abs(ratio - std::round(ratio)) < WHOLE)
        return {nearest, true};
    // Qt rounds a device length to units as qRound does: half a unit up.
    const auto rounds_back = [length, ratio](int64_t pixels) {
        return static_cast<int64_t>(std::floor(static_cast<double>(pixels) / ratio + 0.5)) ==
               length;
    };
    int32_t candidates = 0;
    const auto low = static_cast<int64_t>(std::floor((length - 0.5) * ratio)) - 1;
    const auto high = static_cast<int64_t>(std::ceil((length + 0.5) * ratio)) + 1;
    for (int64_t pixels = low; pixels <= high; ++pixels)
        if (rounds_back(pixels))
            ++candidates;
    return {nearest, candidates == 1};
}

} // namespace ui
