// A screen's device pixels from the window system's length and ratio: exact for a whole ratio,
// and for a fractional one exact only where the toolkit's rounding leaves a single answer.
#include "platform/ui/device_pixels.h"

#include <gtest/gtest.h>

namespace {

TEST(DevicePixels, AWholeRatioIsExact) {
    for (const double ratio : {1.0, 2.0, 3.0}) {
        const ui::DevicePixels pixels = ui::device_pixels(683, ratio);
        EXPECT_EQ(pixels.pixels, static_cast<int32_t>(683 * ratio)) << ratio;
        EXPECT_TRUE(pixels.exact) << ratio;
    }
}

// What QT_SCALE_FACTOR makes of the screens of issue 37, when only Qt's logical size is known:
// the logical size is the device size over the ratio, rounded half up.
TEST(DevicePixels, AFractionalRatioIsAGuessWhereTwoSizesRoundAlike) {
    const struct {
        int32_t device;
        double ratio;
        int32_t logical; // what Qt reports
        int32_t offered;
        bool exact;
    } CASES[] = {
        {2560, 1.25, 2048, 2560, true},  {1600, 1.25, 1280, 1600, true},
        {2560, 1.5, 1707, 2561, false},  {1600, 1.5, 1067, 1601, false},
        {2560, 1.75, 1463, 2560, false}, {1600, 1.75, 914, 1600, false},
        {1366, 1.25, 1093, 1366, true},  {768, 1.25, 614, 768, false},
        {1920, 1.5, 1280, 1920, true},   {1080, 1.5, 720, 1080, true},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.device << " at " << c.ratio);
        ASSERT_EQ(static_cast<int32_t>(c.device / c.ratio + 0.5), c.logical);
        const ui::DevicePixels pixels = ui::device_pixels(c.logical, c.ratio);
        EXPECT_EQ(pixels.pixels, c.offered);
        EXPECT_EQ(pixels.exact, c.exact);
    }
}

TEST(DevicePixels, NothingIsNothingExact) {
    EXPECT_FALSE(ui::device_pixels(0, 1.0).exact);
    EXPECT_FALSE(ui::device_pixels(1366, 0.0).exact);
}

} // namespace
