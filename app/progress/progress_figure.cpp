// The progress view laid out as a figure.
#include "app/progress/progress_figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

namespace {

using report::Figure;
using report::FigureColor;
using report::FigurePoint;
using report::MarkShape;
using report::TextAnchor;

// The frame on the plotting paper, and the legend to its right.
constexpr float FRAME_LEFT = 24.0f;
// The frame spans 164 units across and 112 up, and the legend starts 4 units to its right.
constexpr float FRAME_RIGHT = 188.0f;
constexpr float FRAME_BOTTOM = 48.0f;
constexpr float FRAME_TOP = 160.0f;
constexpr float LEGEND_LEFT = 192.0f;

// The vertical axis in logMAR, better upward: from a little beyond 0.1 to a little beyond 2.0.
constexpr double WORST_LOGMAR = 1.1;
// frame_y puts WORST_LOGMAR on FRAME_BOTTOM and BEST_LOGMAR on FRAME_TOP, so better acuity stands
// higher. For example, logMAR 0 (acuity 1.0) lands at 48 + 1.1 / 1.45 × 112 ≈ 133.0.
constexpr double BEST_LOGMAR = -0.35;
// These are decimal acuities, each drawn at logMAR -log10(acuity): 2.0 at about -0.301 and 0.1 at
// 1.0. All of them lie inside the axis, so none is clamped onto the frame's edge.
constexpr std::array<double, 8> ACUITY_LABELS{0.1, 0.2, 0.3, 0.5, 0.7, 1.0, 1.5, 2.0};

constexpr float MARK_SIZE = 2.6f;
constexpr float LABEL_SIZE = 2.2f;
constexpr float TITLE_SIZE = 4.0f;
// This is the vertical distance between rows of text under the frame, for both the change lines
// and the notes.
constexpr float LINE_STEP = 4.5f;
// A trend starts where its window holds this many tests: over fewer, the scatter of the tests is
// too little known for a band worth drawing.
constexpr int32_t TREND_FIRST_TESTS = 5;
// Colours are 0xRRGGBB; tint reads the three channels at shifts 0, 8 and 16.
constexpr FigureColor BLACK = 0x000000;
constexpr FigureColor GRID = 0xB0B0B0;

float frame_y(double logmar) {
    // Estimates beyond the axis are clamped so that they sit on the frame's top or bottom edge
    // instead of being drawn outside it.
    const double clamped = std::clamp(logmar, BEST_LOGMAR, WORST_LOGMAR);
    return FRAME_BOTTOM +
           static_cast<float>((WORST_LOGMAR - clamped) / (WORST_LOGMAR - BEST_LOGMAR)) *
               (FRAME_TOP - FRAME_BOTTOM);
}

float frame_x(const ProgressAxis& axis, double x) {
    // A span of zero or less is taken as 86400, one day in seconds, so the division below never
    // divides by zero. add_frame uses the same default, so its lines and the marks agree.
    const double span = axis.span > 0.0 ? axis.span : 86400.0;
    const double clamped = std::clamp(x, 0.0, span);
    return FRAME_LEFT + static_cast<float>(clamped / span) * (FRAME_RIGHT - FRAME_LEFT);
}

// A colour a quarter of the way from white: the band behind a trend line.
FigureColor tint(FigureColor color) {
    FigureColor result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int channel = (color >> shift) & 0xFF;
        // Each channel moves three quarters of the way towards 255, using integer division. Black
        // 0x00 becomes 255 - 63 = 192, and 0x72 (114) becomes 255 - 35 = 220.
        result |= (255 - (255 - channel) / 4) << shift;
    }
    return result;
}

FitModel model_of(ProgressSeries series) {
    // Only the bisection series is fitted with the bisection model; right, left and both use the
    // precise one.
    return series == ProgressSeries::bisection ? FitModel::bisection : FitModel::precise;
}

MarkShape shape_of(ProgressSeries series) {
    return series == ProgressSeries::bisection ? MarkShape::square : MarkShape::circle;
}

FitTest fit_test(const ProgressTest& test) {
    // The span only views test.answers, so the ProgressTest must stay alive for as long as the
    // FitTest is used.
    return {test.estimate.logmar, test.estimate.low_logmar, test.estimate.high_logmar,
            std::span<const AcuityAnswer>(test.answers)};
}

// The tests of each series, in time order, as indices into `tests`.
std::array<std::vector<std::size_t>, 4> by_series(const std::vector<ProgressTest>& tests) {
    // The array is indexed by the series' enum value, so it assumes every series value is below 4.
    std::array<std::vector<std::size_t>, 4> series;
    for (std::size_t i = 0; i < tests.size(); ++i)
        series[static_cast<std::size_t>(tests[i].series)].push_back(i);
    for (auto& members : series)
        std::stable_sort(members.begin(), members.end(),
                         [&](std::size_t a, std::size_t b) { return tests[a].x < tests[b].x; });
    return series;
}

std::vector<FitTest> fit_tests(const std::vector<ProgressTest>& tests,
                               const std::vector<std::size_t>& members) {
    // The result keeps the order of `members`, so a trend point's test index n maps back to
    // tests[members[n]].
    std::vector<FitTest> result;
    result.reserve(members.size());
    for (const std::size_t i : members)
        result.push_back(fit_test(tests[i]));
    return result;
}

// Marks stand closer than their size: two tests of one series less than a mark apart across
// (tests of different series on a day stand at their own heights in their own colours).
bool crowded(const std::vector<ProgressTest>& tests,
             const std::array<std::vector<std::size_t>, 4>& series_members,
             const ProgressAxis& axis) {
    // Members are sorted by x, so each difference is non-negative. A single pair closer than 1.95
    // units (0.75 × MARK_SIZE) in any series makes every series grouped.
    for (const std::vector<std::size_t>& members : series_members) {
        for (std::size_t i = 1; i < members.size(); ++i) {
            if (frame_x(axis, tests[members[i]].x) - frame_x(axis, tests[members[i - 1]].x) <
                MARK_SIZE * 0.75f)
                return true;
        }
    }
    return false;
}

void add_text(Figure& figure, float x, float y, std::string text, float size, FigureColor color,
              TextAnchor anchor = TextAnchor::left) {
    figure.texts.push_back({{x, y}, std::move(text), size, color, anchor});
}

void add_line(Figure& figure, FigurePoint from, FigurePoint to, FigureColor color, float width,
              bool dotted = false) {
    figure.paths.push_back({{from, to}, color, width, dotted});
}

// A mark with its interval as a vertical bar.
void add_estimate(Figure& figure, float x, const AcuityEstimate& estimate, MarkShape shape,
                  FigureColor color, bool filled) {
    // The bar runs from the worse end (lower on the paper) to the better end; it is drawn before
    // the mark is pushed.
    add_line(figure, {x, frame_y(estimate.high_logmar)}, {x, frame_y(estimate.low_logmar)}, color,
             0.25f);
    figure.marks.push_back({{x, frame_y(estimate.logmar)}, shape, MARK_SIZE, color, filled});
}

void add_frame(Figure& figure, const ProgressAxis& axis, const ProgressWords& words) {
    if (!words.title.empty())
        add_text(figure, 10.0f, 172.0f, words.title, TITLE_SIZE, BLACK);
    // Acuity lines and labels.
    for (const double acuity : ACUITY_LABELS) {
        const float y = frame_y(-std::log10(acuity));
        // Acuity lines are dotted grey with width 0, and stretch the full width of the frame.
        add_line(figure, {FRAME_LEFT, y}, {FRAME_RIGHT, y}, GRID, 0.0f, true);
        char label[8];
        // "%.1f" of these labels takes at most four characters ("2.0"), which fits in the
        // eight-byte buffer.
        std::snprintf(label, sizeof label, "%.1f", acuity);
        add_text(figure, FRAME_LEFT - 1.5f, y - LABEL_SIZE / 2.0f, label, LABEL_SIZE, BLACK,
                 TextAnchor::right);
    }
    // The axis word stands above the frame's top-left corner, over the acuity labels.
    add_text(figure, 4.0f, FRAME_TOP + 3.0f, words.axis, LABEL_SIZE, BLACK);
    // Day, week, month or year lines.
    const double span = axis.span > 0.0 ? axis.span : 86400.0;
    if (axis.daily) {
        // Starting at 86400 leaves out the frame's left edge. A line is drawn at each whole day
        // strictly inside the span.
        for (double x = 86400.0; x < span; x += 86400.0)
            add_line(figure, {frame_x(axis, x), FRAME_BOTTOM}, {frame_x(axis, x), FRAME_TOP}, GRID,
                     0.0f, true);
    } else {
        // Boundaries outside [0, span] are clamped by frame_x and then coincide with the box's
        // sides.
        for (const double x : axis.boundaries)
            add_line(figure, {frame_x(axis, x), FRAME_BOTTOM}, {frame_x(axis, x), FRAME_TOP}, GRID,
                     0.0f, true);
    }
    // The box.
    figure.paths.push_back({{{FRAME_LEFT, FRAME_BOTTOM},
                             {FRAME_RIGHT, FRAME_BOTTOM},
                             {FRAME_RIGHT, FRAME_TOP},
                             {FRAME_LEFT, FRAME_TOP},
                             {FRAME_LEFT, FRAME_BOTTOM}},
                            BLACK,
                            0.3f,
                            false});
    // The first day is anchored left under the frame's left edge, and the last day right under its
    // right edge.
    add_text(figure, FRAME_LEFT, FRAME_BOTTOM - 5.0f, axis.first_day, LABEL_SIZE, BLACK);
    add_text(figure, FRAME_RIGHT, FRAME_BOTTOM - 5.0f, axis.last_day, LABEL_SIZE, BLACK,
             TextAnchor::right);
}

// One series: its trend (a line and, behind it, its band) from the windows of five tests or more,
// and its marks, one per test or, when grouped, one per interval of the axis at the pooled
// estimate of its tests. Trend points closer across than a quarter unit are one point (the
// later), so that years of tests make a line of a few hundred points. Returns the marks drawn.
int32_t add_series(Figure& figure, const ProgressAxis& axis, const std::vector<ProgressTest>& tests,
                   const std::vector<std::size_t>& members, ProgressSeries series, bool grouped) {
    const FigureColor color = app_progress_color(series);
    // Grouped series draw no per-test marks; their runs' pooled marks are added further down
    // instead.
    if (!grouped) {
        for (const std::size_t i : members)
            add_estimate(figure, frame_x(axis, tests[i].x), tests[i].estimate, shape_of(series),
                         color, true);
    }
    std::vector<std::size_t> trend_at;
    // n starts at TREND_FIRST_TESTS - 1 (4), so the first trend point belongs to the fifth test,
    // whose window holds five tests. trend_at stays ascending, as app_fit_series needs.
    for (std::size_t n = static_cast<std::size_t>(TREND_FIRST_TESTS) - 1; n < members.size(); ++n) {
        const float x = frame_x(axis, tests[members[n]].x);
        // A new point replaces the last kept one only if it is within 0.25 of both of the last two
        // kept points. For x 10.0, 10.1, 10.2, 10.3: [10.0, 10.1] becomes [10.0, 10.2]. 10.3 is
        // then pushed, because it lies 0.3 from 10.0.
        if (trend_at.size() > 1 && x - frame_x(axis, tests[members[trend_at.back()]].x) < 0.25f &&
            x - frame_x(axis, tests[members[trend_at[trend_at.size() - 2]]].x) < 0.25f)
            trend_at.back() = n;
        else
            trend_at.push_back(n);
    }
    std::vector<std::size_t> run_ends;
    if (grouped) {
        // A run ends wherever the axis interval changes between consecutive tests, and the last
        // end is always members.size(). Since x is sorted, each run is one interval's tests. An
        // empty series gives no runs.
        for (std::size_t n = 1; n <= members.size(); ++n) {
            if (n == members.size() || app_progress_interval_of(axis, tests[members[n]].x) !=
                                           app_progress_interval_of(axis, tests[members[n - 1]].x))
                run_ends.push_back(n);
        }
    }
    const std::vector<FitTest> fits = fit_tests(tests, members);
    // This is a single pass that yields both the trend points and the run estimates, using the
    // default window of PROGRESS_WINDOW_TESTS.
    const SeriesFit fit = app_fit_series(fits, model_of(series), trend_at, run_ends);

    // The band is a closed outline: forward along the lower bounds, then backward along the upper
    // ones. It is only drawn when the trend has at least two points.
    if (fit.trend.size() >= 2) {
        report::FigureArea band;
        band.color = tint(color);
        report::FigurePath line;
        line.color = color;
        line.width = 0.5f;
        for (const TrendPoint& point : fit.trend) {
            const float x = frame_x(axis, tests[members[point.test]].x);
            band.outline.push_back({x, frame_y(point.estimate.low_logmar)});
            line.points.push_back({x, frame_y(point.estimate.logmar)});
        }
        for (auto point = fit.trend.rbegin(); point != fit.trend.rend(); ++point)
            band.outline.push_back({frame_x(axis, tests[members[point->test]].x),
                                    frame_y(point->estimate.high_logmar)});
        figure.areas.push_back(std::move(band));
        figure.paths.push_back(std::move(line));
    }
    if (!grouped)
        return static_cast<int32_t>(members.size());

    std::size_t begin = 0;
    for (std::size_t run = 0; run < fit.runs.size(); ++run) {
        // fit.runs holds one estimate per run_ends entry, in order, so run_ends[run] is that run's
        // end and `begin` is the previous end.
        const std::size_t end = run_ends[run];
        double x_sum = 0.0;
        for (std::size_t n = begin; n < end; ++n)
            x_sum += tests[members[n]].x;
        AcuityEstimate estimate;
        estimate.logmar = fit.runs[run].logmar;
        estimate.low_logmar = fit.runs[run].low_logmar;
        estimate.high_logmar = fit.runs[run].high_logmar;
        // A run's mark sits at the mean x of its tests, carrying the pooled centre and interval.
        add_estimate(figure, frame_x(axis, x_sum / static_cast<double>(end - begin)), estimate,
                     shape_of(series), color, true);
        begin = end;
    }
    return static_cast<int32_t>(fit.runs.size());
}

// The legend to the right of the frame: the series shown, the marks, the grey results, the trend.
void add_legend(Figure& figure, const std::array<bool, 4>& shown, bool any_old,
                const ProgressWords& words) {
    // Rows go down from just below the frame's top, 5 units apart. Each text is lowered by half
    // its size so that it centres on the row's mark.
    float y = FRAME_TOP - 3.0f;
    const auto row = [&](const std::string& text) {
        add_text(figure, LEGEND_LEFT + 5.0f, y - LABEL_SIZE / 2.0f, text, LABEL_SIZE, BLACK);
        y -= 5.0f;
    };
    for (const ProgressSeries series : PROGRESS_SERIES) {
        if (!shown[static_cast<std::size_t>(series)])
            continue;
        figure.marks.push_back({{LEGEND_LEFT + 1.5f, y},
                                shape_of(series),
                                MARK_SIZE,
                                app_progress_color(series),
                                true});
        row(words.series[static_cast<std::size_t>(series)]);
    }
    // The extra 1.5 units separate the series entries from the shape entries.
    y -= 1.5f;
    // Open black marks explain the shapes without regard to series: the circle is the precise test
    // and the square is the bisection test, matching shape_of.
    figure.marks.push_back({{LEGEND_LEFT + 1.5f, y}, MarkShape::circle, MARK_SIZE, BLACK, false});
    row(words.precise_mark);
    figure.marks.push_back({{LEGEND_LEFT + 1.5f, y}, MarkShape::square, MARK_SIZE, BLACK, false});
    row(words.bisection_mark);
    if (any_old) {
        figure.marks.push_back({{LEGEND_LEFT + 1.5f, y},
                                MarkShape::diamond,
                                MARK_SIZE,
                                PROGRESS_OLD_RESULT_COLOR,
                                false});
        row(words.old_results);
    }
    // The legend's trend sample is a small box tinted the same way as a band, with a line through
    // it.
    figure.areas.push_back({{{LEGEND_LEFT, y - 1.2f},
                             {LEGEND_LEFT + 3.0f, y - 1.2f},
                             {LEGEND_LEFT + 3.0f, y + 1.2f},
                             {LEGEND_LEFT, y + 1.2f}},
                            tint(BLACK)});
    add_line(figure, {LEGEND_LEFT, y}, {LEGEND_LEFT + 3.0f, y}, BLACK, 0.5f);
    row(words.trend);
}

} // namespace

const char* app_progress_series_word(ProgressSeries series) {
    switch (series) {
    case ProgressSeries::right:
        return "right";
    case ProgressSeries::left:
        return "left";
    case ProgressSeries::both:
        return "both";
    case ProgressSeries::bisection:
        // The bisection series, and any value outside the enumerators, falls through to "none".
        break;
    }
    return "none";
}

report::FigureColor app_progress_color(ProgressSeries series) {
    switch (series) {
    case ProgressSeries::right:
        return 0x0072B2; // blue
    case ProgressSeries::left:
        return 0xD55E00; // vermilion
    case ProgressSeries::both:
        return 0x009E73; // bluish green
    case ProgressSeries::bisection:
        break;
    }
    // Both the bisection series and any value outside the enumerators get this colour.
    return 0xCC79A7; // reddish purple
}

int64_t app_progress_interval_of(const ProgressAxis& axis, double x) {
    if (axis.daily)
        return static_cast<int64_t>(std::floor(x / 86400.0));
    // Otherwise the interval is the count of boundaries at or below x, so a boundary starts the
    // new interval. With boundaries {100, 200}, x = 150 gives 1 and x = 200 gives 2. The
    // boundaries must be ascending.
    return std::upper_bound(axis.boundaries.begin(), axis.boundaries.end(), x) -
           axis.boundaries.begin();
}

std::vector<SeriesChange> app_progress_changes(const std::vector<ProgressTest>& tests) {
    std::vector<SeriesChange> changes;
    const auto series_members = by_series(tests);
    for (const ProgressSeries series : PROGRESS_SERIES) {
        const std::vector<std::size_t>& members = series_members[static_cast<std::size_t>(series)];
        const std::vector<FitTest> fits = fit_tests(tests, members);
        // Series with fewer than two tests, including empty ones, give no change and are skipped.
        // The dates are those of each window's first test.
        if (const std::optional<ProgressChange> change =
                app_progress_change(fits, model_of(series)))
            changes.push_back({series, *change, tests[members[change->first_begin]].date,
                               tests[members[change->last_begin]].date});
    }
    return changes;
}

report::Figure app_progress_figure(const std::vector<ProgressTest>& tests,
                                   const std::vector<ProgressOldResult>& old_results,
                                   const ProgressAxis& axis, const ProgressWords& words,
                                   ProgressFigureFacts* facts) {
    Figure figure;
    // The frame goes into the figure first, then the old results, the series, the legend and
    // finally the lines under the frame.
    add_frame(figure, axis, words);
    const auto series_members = by_series(tests);
    // Grouping is decided once for the whole figure from the positions of all series' marks.
    const bool grouped = crowded(tests, series_members, axis);
    ProgressFigureFacts counted;
    counted.tests = static_cast<int32_t>(tests.size());
    counted.grouped = grouped;
    counted.old_results = static_cast<int32_t>(old_results.size());

    for (const ProgressOldResult& old : old_results) {
        const float x = frame_x(axis, old.x);
        // An old result without a positive acuity is placed at the worst logMAR, on the frame's
        // bottom edge.
        const double logmar =
            old.acuity > 0.0f ? -std::log10(static_cast<double>(old.acuity)) : WORST_LOGMAR;
        figure.marks.push_back({{x, frame_y(logmar)},
                                MarkShape::diamond,
                                MARK_SIZE,
                                PROGRESS_OLD_RESULT_COLOR,
                                false});
    }
    std::array<bool, 4> shown{};
    for (const ProgressSeries series : PROGRESS_SERIES) {
        const std::vector<std::size_t>& members = series_members[static_cast<std::size_t>(series)];
        // Empty series are left out of the legend but still go through add_series, which then adds
        // nothing.
        shown[static_cast<std::size_t>(series)] = !members.empty();
        counted.marks += add_series(figure, axis, tests, members, series, grouped);
    }
    if (tests.empty() && old_results.empty())
        add_text(figure, (FRAME_LEFT + FRAME_RIGHT) / 2.0f, (FRAME_BOTTOM + FRAME_TOP) / 2.0f,
                 words.no_tests, TITLE_SIZE, BLACK, TextAnchor::centre);
    add_legend(figure, shown, !old_results.empty(), words);

    // Under the frame: each series' change after a mark of its colour, then the notes.
    float y = FRAME_BOTTOM - 11.0f;
    for (const auto& [series, change] : words.changes) {
        // Each change line is led by a filled mark in its series' shape and colour, raised by half
        // a label so that it centres on the text.
        figure.marks.push_back({{6.0f, y + LABEL_SIZE / 2.0f},
                                shape_of(series),
                                MARK_SIZE,
                                app_progress_color(series),
                                true});
        add_text(figure, 9.0f, y, change, LABEL_SIZE, BLACK);
        y -= LINE_STEP;
    }
    const auto note = [&](const std::string& text) {
        add_text(figure, 9.0f, y, text, LABEL_SIZE, BLACK);
        y -= LINE_STEP;
    };
    const bool any_trend =
        std::any_of(series_members.begin(), series_members.end(), [](const auto& members) {
            // The note appears whenever some series has enough tests for a first trend point.
            return members.size() >= static_cast<std::size_t>(TREND_FIRST_TESTS);
        });
    if (any_trend)
        note(words.trend_note);
    if (!old_results.empty())
        note(words.old_results_note);
    if (grouped)
        note(words.grouped);
    // `facts` may be null; when it is given, it is filled only once the figure is complete.
    if (facts)
        *facts = counted;
    return figure;
}
