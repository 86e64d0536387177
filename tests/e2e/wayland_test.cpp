// The program natively on Wayland: a headless weston started by the test (skipped where it cannot
// start), the program on Qt's Wayland plugin through the first rings of a vision test. The rings
// on the compositor's output are pixel for pixel the program's surface, at output scale 1 and 2;
// and a compositor late to show a ring (stopped across its drawing) neither makes the program go
// away nor leaves the ring's clock standing still: the clock starts when the ring is shown.
#include "platform/raster/png.h"
#include "tests/e2e/program_run.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

constexpr int SKIPPED = 77;

e2e::ProgramRun run_on_wayland(std::string_view label, const std::string& size,
                               const std::string& scale, const std::string& stall) {
    return e2e::run_command(label,
                            {std::string(TALVENA_SOURCE_DIR) + "/bench/on_wayland.sh",
                             e2e::program_path().string(), size, scale, stall},
                            "trace.txt");
}

// Where the `crop` of `surface` (surface pixels x0..x1, y0..y1) lies in `output`: the offset of
// the surface's origin on the output, or nothing.
std::optional<std::pair<int32_t, int32_t>> find_crop(const raster::Bitmap& surface,
                                                     const raster::Bitmap& output, int32_t x0,
                                                     int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t oy = 0; oy + y1 < output.height(); ++oy)
        for (int32_t ox = 0; ox + x1 < output.width(); ++ox) {
            if (ox + x0 < 0 || oy + y0 < 0)
                continue;
            bool same = true;
            for (int32_t y = y0; same && y <= y1; ++y)
                same = std::equal(surface.row(y) + x0, surface.row(y) + x1 + 1,
                                  output.row(oy + y) + ox + x0);
            if (same)
                return std::pair{ox, oy};
        }
    return std::nullopt;
}

struct Scale {
    const char* size;
    const char* scale;
};

class OnWayland : public ::testing::TestWithParam<Scale> {};

TEST_P(OnWayland, RingsOnTheOutputArePixelForPixelTheSurface) {
    const Scale scale = GetParam();
    const e2e::ProgramRun run =
        run_on_wayland(std::string("wayland_") + scale.scale, scale.size, scale.scale, "0");
    if (run.exit_code == SKIPPED)
        GTEST_SKIP() << "no Wayland compositor here: " << run.output;
    ASSERT_EQ(run.exit_code, 0) << run.output << run.trace_text();
    size_t ring = 0;
    for (const char* name : {"ring1", "ring2"}) {
        SCOPED_TRACE(name);
        ring = run.find("ring ", ring + 1);
        ASSERT_LT(ring, run.trace.size()) << run.trace_text();
        std::string error;
        const std::optional<raster::Bitmap> surface = raster::read_png(run.snapshot(name), &error);
        ASSERT_TRUE(surface) << error;
        const std::optional<raster::Bitmap> output =
            raster::read_png(run.folder / (std::string("shot") + (name + 4) + ".png"), &error);
        ASSERT_TRUE(output) << error;
        // The ring's extent, and a white margin of 8 pixels round it.
        const e2e::TraceEvent& drawn = run.trace[ring];
        const int32_t x0 = std::max(0, std::stoi(drawn.value("x1")) - 8);
        const int32_t y0 = std::max(0, std::stoi(drawn.value("y1")) - 8);
        const int32_t x1 = std::min(surface->width() - 1, std::stoi(drawn.value("x2")) + 8);
        const int32_t y1 = std::min(surface->height() - 1, std::stoi(drawn.value("y2")) + 8);
        const auto at = find_crop(*surface, *output, x0, y0, x1, y1);
        ASSERT_TRUE(at) << "the ring is nowhere on the output pixel for pixel";
        // The whole surface where the output shows it.
        int64_t compared = 0;
        int64_t differing = 0;
        for (int32_t y = 0; y < surface->height(); ++y)
            for (int32_t x = 0; x < surface->width(); ++x) {
                const int32_t ox = at->first + x;
                const int32_t oy = at->second + y;
                if (ox < 0 || oy < 0 || ox >= output->width() || oy >= output->height())
                    continue;
                ++compared;
                differing += surface->row(y)[x] == output->row(oy)[ox] ? 0 : 1;
            }
        EXPECT_EQ(compared, int64_t{surface->width()} * surface->height());
        EXPECT_EQ(differing, 0) << "of " << compared << " pixels";
        std::ofstream(run.folder / "comparison.txt", std::ios::app)
            << name << " at " << at->first << "," << at->second << ": " << differing << " of "
            << compared << " pixels differ\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, OnWayland,
                         ::testing::Values(Scale{"1920x1080", "1"}, Scale{"1280x800", "2"}),
                         [](const auto& test_info) {
                             return std::string("scale_") + test_info.param.scale;
                         });

// The compositor is stopped 0.7 s into the white pause before the third ring and goes on a second
// later: the ring is drawn while nothing can show it. The script answers each ring 0.8 s after
// the trace says it is shown.
TEST(OnWaylandLate, ARingIsTimedFromWhenTheCompositorShowsIt) {
    constexpr double STALL_SECONDS = 1.0;
    const e2e::ProgramRun run = run_on_wayland("wayland_late", "1920x1080", "1", "1.0");
    if (run.exit_code == SKIPPED)
        GTEST_SKIP() << "no Wayland compositor here: " << run.output;
    ASSERT_EQ(run.exit_code, 0) << run.output << run.trace_text();
    double from = 0.0;
    double to = 0.0;
    std::ifstream(run.folder / "stall.txt") >> from >> to;
    ASSERT_GT(to - from, STALL_SECONDS - 0.1);
    // Nothing went away: a late frame is not the user's absence.
    EXPECT_EQ(run.find("away"), run.trace.size()) << run.trace_text();
    // No ring is said to be shown while the compositor stood still, and every answer's time is the
    // time since the trace said its ring was shown: the clock stood still for nobody.
    for (size_t ring = run.find("ring "); ring < run.trace.size();
         ring = run.find("ring ", ring + 1)) {
        const double shown = run.trace[ring].time;
        EXPECT_FALSE(shown > from + 0.15 && shown < to - 0.02)
            << "ring shown at " << shown << " in a stall from " << from << " to " << to;
        const size_t answer = run.find("ring-answer", ring);
        if (answer >= run.trace.size())
            break;
        const double dt = std::stod(run.trace[answer].value("dt"));
        EXPECT_NEAR(dt, run.trace[answer].time - shown, 0.02) << run.trace_text();
        // The rings from the third on are answered 0.8 s after they are shown.
        if (shown > from) {
            EXPECT_NEAR(dt, 0.8, 0.1) << run.trace_text();
        }
    }
    std::ofstream(run.folder / "comparison.txt") << "stall " << from << " to " << to << "\n"
                                                 << run.trace_text();
}

} // namespace
