// The progress figure laid out from tests: a mark per test or per grid interval when they crowd,
// the trend behind them, the old results in grey, the legend, the changes and an empty history.
#include "app/progress/progress_figure.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

using report::Figure;
using report::FigureMark;

constexpr double DAY = 86400.0;

// A test on day `day` at noon with an estimate of `logmar` and, unless `answers` is 0, that many
// answers that agree with it (right above the threshold, wrong well below).
ProgressTest make_test(ProgressSeries series, double day, double logmar, int answers = 40) {
    ProgressTest test;
    test.x = day * DAY + DAY / 2;
    test.date = "2026-01-01";
    test.series = series;
    test.estimate.logmar = logmar;
    test.estimate.low_logmar = logmar - 0.1;
    test.estimate.high_logmar = logmar + 0.1;
    test.estimate.answers = answers;
    for (int i = 0; i < answers; ++i) {
        const double level = logmar + (i % 4 - 1.5) * 0.1;
        const bool correct = level > logmar || i % 8 == 0;
        test.answers.push_back({static_cast<float>(std::pow(10.0, -level)), correct});
    }
    return test;
}

ProgressAxis daily_axis(int days) {
    ProgressAxis axis;
    axis.span = days * DAY;
    axis.daily = true;
    axis.first_day = "2026-01-01";
    axis.last_day = "2026-12-31";
    return axis;
}

ProgressWords words() {
    ProgressWords words;
    words.title = "Progress";
    words.axis = "Acuity";
    words.series = {"Right eye", "Left eye", "Both eyes", "Vision test"};
    words.precise_mark = "precise test";
    words.bisection_mark = "vision test";
    words.old_results = "old result";
    words.trend = "trend";
    words.trend_note = "trend note";
    words.old_results_note = "old results note";
    words.grouped = "grouped";
    words.no_tests = "No vision tests yet";
    return words;
}

size_t marks_of_color(const Figure& figure, report::FigureColor color) {
    return static_cast<size_t>(
        std::count_if(figure.marks.begin(), figure.marks.end(),
                      [&](const FigureMark& mark) { return mark.color == color; }));
}

bool has_text(const Figure& figure, const std::string& text) {
    return std::any_of(figure.texts.begin(), figure.texts.end(),
                       [&](const report::FigureText& t) { return t.text == text; });
}

// Marks stand one per test while they are apart, one per grid interval when they would overlap:
// a test a week for a year stays a mark each; ten years of daily tests become one a month; two
// tests on each of a few days become one a day. Every mark lies on the paper.
TEST(ProgressFigure, MarksAreGroupedByGridIntervalOnlyWhenTheyCrowd) {
    struct Case {
        const char* what;
        int days;
        int every;
        int per_day;
        std::vector<double> boundaries; // empty: a line a day
        bool grouped;
        size_t marks;
    };
    std::vector<double> months;
    for (int month = 1; month < 120; ++month)
        months.push_back(month * 30.44 * DAY);
    const Case CASES[] = {
        {"weekly for a year", 365, 7, 1, {}, false, 53},
        {"daily for ten years", 3650, 1, 1, months, true, 120},
        {"twice on each of ten days", 10, 1, 2, {}, true, 10},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        std::vector<ProgressTest> tests;
        for (int day = 0; day < c.days; day += c.every)
            for (int n = 0; n < c.per_day; ++n)
                tests.push_back(make_test(ProgressSeries::right, day, 0.1, 8));
        ProgressAxis axis = daily_axis(c.days);
        if (!c.boundaries.empty()) {
            axis.daily = false;
            axis.boundaries = c.boundaries;
        }
        ProgressFigureFacts facts;
        const Figure figure = app_progress_figure(tests, {}, axis, words(), &facts);
        EXPECT_EQ(facts.tests, static_cast<int32_t>(tests.size()));
        EXPECT_EQ(facts.grouped, c.grouped);
        EXPECT_EQ(static_cast<size_t>(facts.marks), c.marks);
        EXPECT_EQ(has_text(figure, "grouped"), c.grouped);
        // The legend's mark is the series' one more.
        EXPECT_EQ(marks_of_color(figure, app_progress_color(ProgressSeries::right)), c.marks + 1);
        for (const FigureMark& mark : figure.marks) {
            EXPECT_GE(mark.at.x, 0.0f);
            EXPECT_LE(mark.at.x, figure.width);
            EXPECT_GE(mark.at.y, 0.0f);
            EXPECT_LE(mark.at.y, figure.height);
        }
    }
}

// Better acuity stands higher; an estimate beyond the axis stays on the frame's edge.
TEST(ProgressFigure, BetterAcuityStandsHigherAndEveryValueStaysInTheFrame) {
    const std::vector<ProgressTest> tests{
        make_test(ProgressSeries::left, 1, 0.5, 0), make_test(ProgressSeries::left, 3, 0.0, 0),
        make_test(ProgressSeries::left, 5, -2.0, 0), make_test(ProgressSeries::left, 7, 3.0, 0)};
    const Figure figure = app_progress_figure(tests, {}, daily_axis(9), words());
    std::vector<FigureMark> marks;
    for (const FigureMark& mark : figure.marks)
        if (mark.color == app_progress_color(ProgressSeries::left) && mark.at.x > 24.0f &&
            mark.at.x < 190.0f)
            marks.push_back(mark);
    ASSERT_EQ(marks.size(), 4u);
    std::sort(marks.begin(), marks.end(),
              [](const FigureMark& a, const FigureMark& b) { return a.at.x < b.at.x; });
    EXPECT_LT(marks[0].at.y, marks[1].at.y);
    EXPECT_LT(marks[1].at.y, marks[2].at.y);
    EXPECT_FLOAT_EQ(marks[2].at.y, 160.0f); // the top of the frame
    EXPECT_FLOAT_EQ(marks[3].at.y, 48.0f);  // its bottom
}

// Each series has its own colour, the bisection its own mark; old results are grey diamonds and
// the legend says so; a trend is drawn for a series of two tests or more, as a band and a line.
TEST(ProgressFigure, SeriesOldResultsAndTrendsAreToldApart) {
    std::set<report::FigureColor> colors;
    for (const ProgressSeries series : PROGRESS_SERIES)
        colors.insert(app_progress_color(series));
    colors.insert(PROGRESS_OLD_RESULT_COLOR);
    EXPECT_EQ(colors.size(), 5u);

    std::vector<ProgressTest> tests;
    for (int day = 0; day < 8; ++day) {
        tests.push_back(make_test(ProgressSeries::right, day * 5, 0.1));
        tests.push_back(make_test(ProgressSeries::bisection, day * 5 + 2, 0.2));
    }
    tests.push_back(make_test(ProgressSeries::left, 3, 0.3));
    const std::vector<ProgressOldResult> old{{1.5 * DAY, 0.8f}, {4.5 * DAY, 0.0f}};
    const Figure figure = app_progress_figure(tests, old, daily_axis(40), words());
    EXPECT_EQ(marks_of_color(figure, PROGRESS_OLD_RESULT_COLOR), 3u); // two and the legend's
    EXPECT_TRUE(has_text(figure, "old result"));
    EXPECT_TRUE(has_text(figure, "old results note"));
    EXPECT_TRUE(has_text(figure, "trend note"));
    EXPECT_TRUE(has_text(figure, "Right eye"));
    EXPECT_TRUE(has_text(figure, "Vision test"));
    EXPECT_FALSE(has_text(figure, "Both eyes"));
    for (const FigureMark& mark : figure.marks) {
        if (mark.color == app_progress_color(ProgressSeries::bisection)) {
            EXPECT_EQ(mark.shape, report::MarkShape::square);
        }
        if (mark.color == app_progress_color(ProgressSeries::right)) {
            EXPECT_EQ(mark.shape, report::MarkShape::circle);
        }
    }
    // Bands: right and bisection (left has too few tests for one), and the legend's.
    EXPECT_EQ(figure.areas.size(), 3u);
    const auto lines_of = [&](ProgressSeries series) {
        return std::count_if(
            figure.paths.begin(), figure.paths.end(), [&](const report::FigurePath& path) {
                return path.color == app_progress_color(series) && path.points.size() > 2;
            });
    };
    EXPECT_EQ(lines_of(ProgressSeries::right), 1);
    EXPECT_EQ(lines_of(ProgressSeries::bisection), 1);
    EXPECT_EQ(lines_of(ProgressSeries::left), 0);
}

TEST(ProgressFigure, AnEmptyHistoryDrawsTheFrameAndSaysSo) {
    ProgressFigureFacts facts;
    const Figure figure = app_progress_figure({}, {}, daily_axis(1), words(), &facts);
    EXPECT_EQ(facts.tests, 0);
    EXPECT_EQ(facts.marks, 0);
    EXPECT_TRUE(has_text(figure, "No vision tests yet"));
    EXPECT_TRUE(has_text(figure, "Progress"));
    EXPECT_TRUE(has_text(figure, "1.0"));
    EXPECT_TRUE(has_text(figure, "0.1"));
    EXPECT_TRUE(figure.areas.size() <= 1u); // the legend's band only
    EXPECT_FALSE(has_text(figure, "trend note"));
    EXPECT_FALSE(has_text(figure, "old results note"));
}

// A change per series with two tests or more, named by the windows' first dates; the bisection
// never pooled with the eyes.
TEST(ProgressFigure, ChangesComeOnePerSeriesWithTwoTestsOrMore) {
    std::vector<ProgressTest> tests;
    for (int day = 0; day < 40; ++day) {
        ProgressTest test = make_test(ProgressSeries::right, day, day < 20 ? 0.3 : 0.0);
        test.date = "day" + std::to_string(day);
        tests.push_back(std::move(test));
    }
    tests.push_back(make_test(ProgressSeries::left, 1, 0.2));
    tests.push_back(make_test(ProgressSeries::bisection, 2, 0.2));
    tests.push_back(make_test(ProgressSeries::bisection, 3, 0.2));
    const std::vector<SeriesChange> changes = app_progress_changes(tests);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].series, ProgressSeries::right);
    EXPECT_EQ(changes[0].first_date, "day0");
    EXPECT_EQ(changes[0].last_date, "day20");
    EXPECT_LT(changes[0].change.logmar, -0.2);
    EXPECT_EQ(changes[0].change.verdict, ChangeVerdict::improved);
    EXPECT_EQ(changes[1].series, ProgressSeries::bisection);
    EXPECT_STREQ(app_progress_series_word(changes[1].series), "none");
}

TEST(ProgressFigure, IntervalsAreDaysOrTheSpansBetweenBoundaries) {
    ProgressAxis axis = daily_axis(10);
    EXPECT_EQ(app_progress_interval_of(axis, 0.0), 0);
    EXPECT_EQ(app_progress_interval_of(axis, DAY - 1), 0);
    EXPECT_EQ(app_progress_interval_of(axis, DAY), 1);
    axis.daily = false;
    axis.boundaries = {7 * DAY, 14 * DAY};
    EXPECT_EQ(app_progress_interval_of(axis, 6 * DAY), 0);
    EXPECT_EQ(app_progress_interval_of(axis, 7 * DAY), 1);
    EXPECT_EQ(app_progress_interval_of(axis, 20 * DAY), 2);
}

} // namespace
