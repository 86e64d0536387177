// The progress view as a figure: every vision test as a mark at its estimate with its 95 %
// interval over the calendar days, a trend with its band for each eye, the results kept before
// the CSV files in grey, and the first window of each eye against its last. Plain logic: the
// activity reads the files and draws; here the figure is laid out from what it was handed.
#pragma once

#include "app/acuity/acuity_estimate.h"
#include "app/progress/pooled_fit.h"
#include "platform/report/figure.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The series a test belongs to: the eye a precise test measured, or the bisection, which names
// no eye and is never pooled with the others.
enum class ProgressSeries : uint8_t { right, left, both, bisection };
inline constexpr std::array<ProgressSeries, 4> PROGRESS_SERIES{
    ProgressSeries::right, ProgressSeries::left, ProgressSeries::both, ProgressSeries::bisection};

// "right", "left", "both", "none": the word the trace uses.
const char* app_progress_series_word(ProgressSeries series);

// The colour of each series and of the results kept before the CSV files, from a palette that
// people with the common colour vision deficiencies (protanopia, deuteranopia, tritanopia) still
// tell apart: blue, vermilion, bluish green, reddish purple; grey for the old results.
report::FigureColor app_progress_color(ProgressSeries series);
inline constexpr report::FigureColor PROGRESS_OLD_RESULT_COLOR = 0x808080;

// One test of talvena-tests.csv as the view needs it.
struct ProgressTest {
    double x = 0.0;   // seconds from the start of the view's first day
    std::string date; // its day, 2026-12-10
    ProgressSeries series = ProgressSeries::bisection;
    AcuityEstimate estimate;           // from the tests file
    std::vector<AcuityAnswer> answers; // from the trials file; empty: none kept
};

// A vision test of talvena.rtr with no line in talvena-tests.csv: its result alone.
struct ProgressOldResult {
    double x = 0.0;
    float acuity = 0.0f;
};

// The calendar of the time axis, from the results chart's layout: the span in seconds and the
// x of each dotted line (one a day, or the week, month or year boundaries).
struct ProgressAxis {
    double span = 86400.0;
    bool daily = true;              // a line a day; else the boundaries below
    std::vector<double> boundaries; // weekly, monthly or yearly lines, ascending
    std::string first_day;          // texts under the frame's ends
    std::string last_day;
};

// The first window of a series against its last.
struct SeriesChange {
    ProgressSeries series = ProgressSeries::bisection;
    ProgressChange change;
    std::string first_date; // the windows' first tests' dates
    std::string last_date;
};

// The changes of every series with tests in both windows (two tests or more), in series order.
// The tests are in time order. Tests without answers take part by their own estimates.
std::vector<SeriesChange> app_progress_changes(const std::vector<ProgressTest>& tests);

// The texts the figure shows, in the run's language, UTF-8.
struct ProgressWords {
    std::string title; // none: the figure stands under a title of its own (the report's)
    std::string axis;  // the vertical axis's name
    std::array<std::string, 4> series; // by ProgressSeries
    std::string precise_mark;          // the legend of the precise test's mark
    std::string bisection_mark;        // of the bisection's
    std::string old_results;           // of the grey marks
    std::string trend;                 // of the line and its band
    // Notes under the frame: what the trend is, what the grey marks are (when there are any) and
    // that marks were grouped (when they were).
    std::string trend_note;
    std::string old_results_note;
    std::string grouped;
    std::string no_tests; // an empty history
    // One line per series with a change, drawn under the frame after a mark of its colour.
    std::vector<std::pair<ProgressSeries, std::string>> changes;
};

// What the figure shows, for the trace and the status bar.
struct ProgressFigureFacts {
    int32_t tests = 0;
    int32_t marks = 0; // marks drawn for the tests (fewer than tests when grouped)
    bool grouped = false;
    int32_t old_results = 0;
};

// The figure on the plotting paper (240 x 180 units), with `facts` filled in.
report::Figure app_progress_figure(const std::vector<ProgressTest>& tests,
                                   const std::vector<ProgressOldResult>& old_results,
                                   const ProgressAxis& axis, const ProgressWords& words,
                                   ProgressFigureFacts* facts = nullptr);

// The interval of the time axis a test of x falls in: the day, or the span between two
// boundaries. Tests of one interval are grouped into one mark when the marks would overlap.
int64_t app_progress_interval_of(const ProgressAxis& axis, double x);
