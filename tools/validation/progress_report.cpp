// The progress view's figures over simulated histories: the cases, their tables and the goals.
#include "tools/validation/progress_report.h"

#include "tools/validation/progress_simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// Each simulated observer answers 0.8 s after a ring is shown, as the report's text says.
constexpr double ANSWER_SECONDS = 0.8;
// Two courses, two spreads and three acuities give 12 rows, and each row runs four cases, so there
// are 48 jobs in all.
constexpr double TRUE_ACUITIES[] = {0.3, 0.6, 1.0};
constexpr double SPREADS[] = {0.035, 0.07};
constexpr double LAPSE = 0.02;
// This is the SD, in logMAR, of the normal draw added to the observer's threshold at every test in
// the "eye varying" cases.
constexpr double DAY_SD = 0.05;
// The change is negative, which means better, and only the two "found" cases of a row use it.
constexpr double CHANGE = -0.1;
constexpr int32_t TESTS = 60;
// These are the goals: the highest share of change claims in any no-change case must be at most
// 0.05, and the lowest share of "improved" in any precise case with the change must be at least
// 0.80.
constexpr double MOST_FALSE_CLAIMS = 0.05;
constexpr double LEAST_FOUND = 0.80;

// One row of the tables: a course, an observer and an acuity, each with the eye the same every
// day and varying, with no change and with the change.
struct Row {
    SimulatedCourse course;
    double spread;
    double acuity;
    // `same` and `varying` come from cases without a change, while `found_same` and
    // `found_varying` come from cases with CHANGE; each `varying` adds the day's draw.
    ProgressFigures same;
    ProgressFigures varying;
    ProgressFigures found_same;
    ProgressFigures found_varying;
};

// With `sign` set, the format forces a sign, so number(0.05, 3, true) gives "+0.050" and
// number(-0.0123, 3, true) gives "-0.012".
std::string number(double value, int decimals, bool sign = false) {
    char text[64];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
    return text;
}

// A share of 0.053 becomes "5.3 %".
std::string percent(double share) {
    return number(100.0 * share, 1) + " %";
}

// Any course other than the bisection is named "precise".
const char* course_name(SimulatedCourse course) {
    return course == SimulatedCourse::bisection ? "bisection" : "precise";
}

// The rows are built bisection first, then spread, then acuity, and this order is the order of
// both tables.
std::vector<Row> run_rows(int32_t histories) {
    std::vector<Row> rows;
    for (const SimulatedCourse course : {SimulatedCourse::bisection, SimulatedCourse::precise})
        for (const double spread : SPREADS)
            for (const double acuity : TRUE_ACUITIES)
                rows.push_back({course, spread, acuity, {}, {}, {}, {}});
    // Job j: row j / 4, its j % 4-th figures; each from its own seed.
    constexpr size_t JOBS_PER_ROW = 4;
    // Both threads share this counter, and each increment hands out a job that no other thread
    // gets, so no two threads write the same figures. The rows are all pushed before the threads
    // start, so the vector never reallocates under them.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t job = next++; job < rows.size() * JOBS_PER_ROW; job = next++) {
            Row& row = rows[job / JOBS_PER_ROW];
            // kind 0 is the eye the same with no change, 1 the eye varying with no change, 2 the
            // eye the same with the change, and 3 the eye varying with the change, following the
            // two tests below.
            const size_t kind = job % JOBS_PER_ROW;
            ProgressCase simulation;
            simulation.course = row.course;
            simulation.observer = {row.acuity, row.spread, LAPSE, ANSWER_SECONDS};
            simulation.tests = TESTS;
            simulation.change = kind >= 2 ? CHANGE : 0.0;
            simulation.day_sd = kind % 2 == 1 ? DAY_SD : 0.0;
            simulation.histories = histories;
            // The seed depends only on the job, so the figures do not depend on which thread ran
            // it: job 13 is row 3, kind 1, seed 36013.
            simulation.seed = 36000 + job;
            // The array's order matches the order of `kind`, so kind 2 writes `found_same`.
            ProgressFigures* figures[] = {&row.same, &row.varying, &row.found_same,
                                          &row.found_varying};
            *figures[kind] = run_progress_case(simulation);
        }
    };
    // The helper and the calling thread drain the same counter, and the join makes sure every row
    // is filled before the rows are returned.
    std::thread helper(work);
    work();
    helper.join();
    return rows;
}

// Any verdict counts as a claim: an "improved" share of 0.03 and a "worsened" share of 0.02 give
// "5.0 %".
std::string claims(const ProgressFigures& figures) {
    return percent(figures.improved + figures.worsened);
}

// Only the no-change figures appear here. The interval columns are the mean half widths of the
// change interval, and the last two give the share of windows widened to their tests' scatter.
void write_false_claims(std::ostream& out, const std::vector<Row>& rows) {
    out << "| course | observer's spread | true acuity | claims a change: eye the same | "
           "eye varying | change interval: eye the same | eye varying | windows widened: eye "
           "the same | eye varying |\n|---|---|---|---|---|---|---|---|---|\n";
    for (const Row& row : rows) {
        out << "| " << course_name(row.course) << " | " << number(row.spread, 3) << " | "
            << number(row.acuity, 1) << " | " << claims(row.same) << " | " << claims(row.varying)
            << " | ±" << number(row.same.mean_half_width, 3) << " | ±"
            << number(row.varying.mean_half_width, 3) << " | " << percent(row.same.widened) << " | "
            << percent(row.varying.widened) << " |\n";
    }
    out << "\n";
}

// The last column takes the larger of the two "worsened" shares, so it shows the worst of the eye
// the same and the eye varying.
void write_found(std::ostream& out, const std::vector<Row>& rows) {
    out << "| course | observer's spread | true acuity | finds it: eye the same | eye varying | "
           "measured change (SD): eye the same | eye varying | claims it worse |\n"
           "|---|---|---|---|---|---|---|---|\n";
    for (const Row& row : rows) {
        out << "| " << course_name(row.course) << " | " << number(row.spread, 3) << " | "
            << number(row.acuity, 1) << " | " << percent(row.found_same.improved) << " | "
            << percent(row.found_varying.improved) << " | "
            << number(row.found_same.mean_change, 3, true) << " ("
            << number(row.found_same.change_sd, 3) << ") | "
            << number(row.found_varying.mean_change, 3, true) << " ("
            << number(row.found_varying.change_sd, 3) << ") | "
            << percent(std::max(row.found_same.worsened, row.found_varying.worsened)) << " |\n";
    }
    out << "\n";
}

} // namespace

std::string progress_report(int32_t histories) {
    // The timing covers the simulations only, not the writing of the text.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Row> rows = run_rows(histories);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The running maximum starts at 0 and the minima start at 1, so the first row's shares replace
    // them.
    double most_claims = 0.0;
    double least_found = 1.0;
    double least_found_bisection = 1.0;
    for (const Row& row : rows) {
        most_claims = std::max({most_claims, row.same.improved + row.same.worsened,
                                row.varying.improved + row.varying.worsened});
        // A precise row lowers `least_found`, the only figure checked against LEAST_FOUND; a
        // bisection row lowers the minimum that is only reported.
        double& least =
            row.course == SimulatedCourse::precise ? least_found : least_found_bisection;
        least = std::min({least, row.found_same.improved, row.found_varying.improved});
    }
    std::ostringstream out;
    out << R"(## The progress view

The progress view (`app/progress/pooled_fit.h`) pools every answer of a window of tests into one
estimate: the answers' likelihoods multiplied under the test's model (the bisection's: spread
0.035, lapse 0.04; the precise test's: its spreads summed out, one spread for the whole window,
lapse 0.04) on a grid of thresholds 0.01 logMAR apart, the centre the posterior's mean, the
interval its 2.5 % and 97.5 % points. It compares the first window of tests with the last (each
of )" << PROGRESS_WINDOW_TESTS
        << R"( tests, or half the tests when there are fewer than twice as many) and claims a
change only when the 95 % interval of the difference (each window's interval read as a normal's)
does not hold 0.

Pooling assumes that the eye is the same at every test. A real eye varies from day to day, and
the model may be steeper than the user: then the tests' own results scatter more than their
answers explain, and the pooled interval would be too narrow. Each window's interval is therefore
stretched about its centre to take in the 95 % interval of the mean of its tests' own results
(Student's t for one fewer than the tests, times their standard error) as well: the half widths of
the answers' interval and of the scatter's are added as variances. Taking the larger of the two
instead was not enough: with an eye that varies, the pooled centre leans towards the worse days
(their wrong answers at rings a better day's threshold would see weigh most) and varies more than
the mean of the tests, and such histories of precise tests claimed a change that was not there in
7 to 8 % of them (200 histories a case). Added, the interval is some 1.3 times as wide as the
answers alone say when the eye is the same every day (column *windows widened*: how often the
scatter's half width was the larger). A window of
)" << PROGRESS_WINDOW_TESTS
        << R"( tests is about three weeks of daily tests: long enough that a precise test's
window knows the threshold to about ±0.02 logMAR, short enough that the trend follows a change
over a month.

Each case below ran )"
        << histories << " histories of " << TESTS
        << R"( tests by a simulated observer (2 % lapses, answering 0.8 s after a ring),
through the program's own courses and the view's own statistics. *Eye the same*: the observer's
threshold is the same at every test; *eye varying*: it is off by a normal draw of SD )"
        << number(DAY_SD, 2) << R"( logMAR at every test.

### A change claimed where there is none (goal: at most )"
        << percent(MOST_FALSE_CLAIMS) << R"()

)";
    write_false_claims(out, rows);
    // A highest share of 0.048 prints "met", and 0.052 prints "**not met**".
    out << "The most claims in any case: " << percent(most_claims) << " (goal "
        << (most_claims <= MOST_FALSE_CLAIMS ? "met" : "**not met**") << R"().

### A change of 0.1 logMAR found (goal for the precise test: at least )"
        << percent(LEAST_FOUND) << R"()

The first 20 tests at the observer's acuity, the next 20 moving in equal steps to 0.1 logMAR
better, the last 20 there: the first window against the last should say "improved".

)";
    write_found(out, rows);
    // The goal is judged on the precise course alone; the bisection's lowest share follows only as
    // a figure.
    out << "The precise test finds it in at least " << percent(least_found) << " of histories in "
        << "every case (goal " << (least_found >= LEAST_FOUND ? "met" : "**not met**")
        << "); the bisection, whose own results scatter some three times as widely and so "
           "widen its windows' intervals most of the time, in at least "
        << percent(least_found_bisection) << ".\n\nThese histories took " << number(seconds, 0)
        << " s on two threads.\n\n";
    return out.str();
}
