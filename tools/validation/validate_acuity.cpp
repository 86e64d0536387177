// The validation of the vision tests by simulated observers.
//
//   talvena_validate simulate RUNS PRECISE_RUNS MARKDOWN TABLE [AGREEMENT [PROGRESS]]
//       runs every case RUNS times through the bisection and PRECISE_RUNS times through the
//       precise test, on two threads, writes the report MARKDOWN (with the text of the file
//       AGREEMENT, when given, as its section on the real program, and that of PROGRESS as its
//       section on the progress view) and the figures for the plot as TABLE (CSV);
//   talvena_validate progress HISTORIES
//       runs HISTORIES simulated histories of tests per case through the progress view's first
//       window against its last, on two threads, and prints the report's section on them
//       (markdown);
//   talvena_validate agree SEED ACUITY SPREAD LAPSE SECONDS TESTS_CSV
//       checks that the bisections the real program ran with `--seed SEED` and an observer of
//       those values, listed in its talvena-tests.csv, are those the course gives in one process
//       with the same draws: result, counted answers, estimate and duration, test by test. Reads
//       the bisection's lines only. Prints what it found (markdown) and exits 1 when a test
//       differs;
//   talvena_validate agree-precise SEED ACUITY SPREAD LAPSE SECONDS TESTS_CSV
//       the same for the precise tests of such a run: result, limit, estimate, interval, counted
//       answers and duration, each from the smallest ring of the screen its line names.
#include "app/acuity/acuity_estimate.h"
#include "app/acuity/precise_course.h"
#include "app/acuity/showable_levels.h"
#include "app/history/csv_file.h"
#include "app/history/tests_file.h"
#include "tools/validation/acuity_simulation.h"
#include "tools/validation/progress_report.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using scripted::ObserverModel;

constexpr double ANSWER_SECONDS = 0.8;
constexpr double TRUE_ACUITIES[] = {0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.25, 1.6, 2.0};

struct Group {
    double spread;
    double lapse;
};

struct CaseRow {
    Group group;
    double acuity;
    CaseFigures figures;      // the bisection
    double textbook_coverage; // with the 1.92 drop, main group only (else -1)
    CaseFigures precise;
};

double logmar_of(double acuity) {
    return std::log10(1.0 / acuity);
}

std::string number(double value, int decimals, bool sign = false) {
    char text[64];
    std::snprintf(text, sizeof text, sign ? "%+.*f" : "%.*f", decimals, value);
    std::string result = text;
    if (result == "-0.000" || result == "-0.00" || result == "+0.000" || result == "+0.00")
        result = result.substr(1);
    return result;
}

std::string percent(double share) {
    return number(100.0 * share, 1) + " %";
}

// The reference observer first, then the observers half, twice and four times as shallow as the
// estimate assumes (the last near the slopes reported for patients), each with 2, 0 and 5 %
// lapses.
std::vector<Group> groups() {
    const double s = ESTIMATE_MODEL.spread;
    std::vector<Group> all;
    for (const double spread : {s, s / 2.0, s * 2.0, s * 4.0})
        for (const double lapse : {0.02, 0.0, 0.05})
            all.push_back({spread, lapse});
    return all;
}

bool is_reference(const Group& group) {
    return group.spread == ESTIMATE_MODEL.spread && group.lapse == 0.02;
}

// Every case through both courses, the bisection RUNS times and the precise test PRECISE_RUNS
// times, each from its case's own seed, on two threads: the figures do not depend on which thread
// ran what.
std::vector<CaseRow> run_cases(int32_t runs, int32_t precise_runs) {
    std::vector<CaseRow> rows;
    std::vector<SimulationCase> cases;
    uint64_t seed = 1000;
    for (const Group& group : groups()) {
        for (const double acuity : TRUE_ACUITIES) {
            cases.push_back({{acuity, group.spread, group.lapse, ANSWER_SECONDS},
                             runs,
                             ++seed,
                             ESTIMATE_MODEL});
            rows.push_back({group, acuity, {}, -1.0, {}});
        }
    }
    // Job j of a row: 0 the bisection, 1 the precise test, 2 the bisection with the 1.92 drop.
    constexpr size_t JOBS_PER_ROW = 3;
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t job = next++; job < rows.size() * JOBS_PER_ROW; job = next++) {
            const size_t index = job / JOBS_PER_ROW;
            SimulationCase simulation = cases[index];
            CaseRow& row = rows[index];
            switch (job % JOBS_PER_ROW) {
            case 0:
                row.figures = run_simulation_case(simulation);
                break;
            case 1:
                simulation.runs = precise_runs;
                simulation.course = SimulatedCourse::precise;
                row.precise = run_simulation_case(simulation);
                break;
            default:
                if (is_reference(row.group)) {
                    simulation.model.interval_drop = 1.92;
                    row.textbook_coverage = run_simulation_case(simulation).coverage;
                }
                break;
            }
        }
    };
    std::thread helper(work);
    work();
    helper.join();
    return rows;
}

std::string group_title(const Group& group) {
    const double s = ESTIMATE_MODEL.spread;
    const char* spread = group.spread == s        ? "the assumed spread"
                         : group.spread < s       ? "half the assumed spread"
                         : group.spread < 3.0 * s ? "twice the assumed spread"
                                                  : "four times the assumed spread";
    return std::string("Observer with ") + spread + " (" + number(group.spread, 4) + ") and " +
           number(100.0 * group.lapse, 0) + " % lapses";
}

void write_group_table(std::ostream& out, const std::vector<CaseRow>& rows, const Group& group,
                       bool main_group) {
    out << "| true acuity (logMAR) | result median | result mean error | result retest limits | "
           "estimate mean error | estimate SD | estimate retest limits | information limit | "
           "interval holds truth |"
        << (main_group ? " with the 1.92 drop |" : "") << " answers | minutes |\n";
    out << "|---|---|---|---|---|---|---|---|---|" << (main_group ? "---|" : "") << "---|---|\n";
    for (const CaseRow& row : rows) {
        if (row.group.spread != group.spread || row.group.lapse != group.lapse)
            continue;
        const CaseFigures& f = row.figures;
        out << "| " << number(row.acuity, 2) << " (" << number(logmar_of(row.acuity), 2) << ") | "
            << number(f.result_median, 2) << " | " << number(f.result_mean_error, 3, true) << " | ±"
            << number(f.result_retest_limit, 2) << " | " << number(f.estimate_mean_error, 3, true)
            << " | " << number(f.estimate_sd, 3) << " | ±" << number(f.estimate_retest_limit, 2)
            << " | ±" << number(f.information_limit, 2) << " | " << percent(f.coverage) << " |";
        if (main_group)
            out << " " << percent(row.textbook_coverage) << " |";
        out << " " << number(f.mean_counted, 1) << " | " << number(f.mean_minutes, 2) << " |\n";
    }
    out << "\n";
}

double median_of(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The median over a group's true acuities of one figure.
template <typename Figure>
double group_median(const std::vector<CaseRow>& rows, const Group& group, Figure figure) {
    std::vector<double> values;
    for (const CaseRow& row : rows)
        if (row.group.spread == group.spread && row.group.lapse == group.lapse)
            values.push_back(figure(row));
    return median_of(values);
}

std::string observer_name(const Group& group) {
    return number(group.spread, 4) + ", " + number(100.0 * group.lapse, 0) + " %";
}

void write_precise_table(std::ostream& out, const std::vector<CaseRow>& rows, const Group& group) {
    out << "| true acuity (logMAR) | mean error | SD | retest limits | information limit | "
           "bisection's estimate retest limits | interval holds truth | beyond the smallest ring | "
           "answers | minutes |\n";
    out << "|---|---|---|---|---|---|---|---|---|---|\n";
    for (const CaseRow& row : rows) {
        if (row.group.spread != group.spread || row.group.lapse != group.lapse)
            continue;
        const CaseFigures& f = row.precise;
        out << "| " << number(row.acuity, 2) << " (" << number(logmar_of(row.acuity), 2) << ") | "
            << number(f.estimate_mean_error, 3, true) << " | " << number(f.estimate_sd, 3) << " | ±"
            << number(f.estimate_retest_limit, 2) << " | ±" << number(f.information_limit, 2)
            << " | ±" << number(row.figures.estimate_retest_limit, 2) << " | "
            << percent(f.coverage) << " | " << percent(f.at_limit) << " | "
            << number(f.mean_counted, 1) << " | " << number(f.mean_minutes, 2) << " |\n";
    }
    out << "\n";
}

// What the precise test was built to reach, per observer: the medians over the true acuities.
struct Goal {
    Group group;
    double retest_limit; // 0: no goal, the table says what it reaches
    double mean_error;
    double least_coverage;
    double most_coverage; // 1: no upper bound
};

constexpr Goal GOALS[] = {{{0.035, 0.02}, 0.10, 0.03, 0.93, 0.98},
                          {{0.035, 0.05}, 0.18, 0.04, 0.90, 1.0},
                          {{0.07, 0.02}, 0.16, 0.04, 0.90, 1.0},
                          {{0.14, 0.02}, 0.0, 0.06, 0.85, 1.0}};

std::string met(bool reached) {
    return reached ? "yes" : "**no**";
}

void write_goals(std::ostream& out, const std::vector<CaseRow>& rows) {
    out << "| observer (spread, lapses) | retest limits: goal | reached | mean error: goal | "
           "reached | interval holds truth: goal | reached | answers: goal | reached |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
    for (const Goal& goal : GOALS) {
        const double retest = group_median(
            rows, goal.group, [](const CaseRow& r) { return r.precise.estimate_retest_limit; });
        const double error = group_median(
            rows, goal.group, [](const CaseRow& r) { return r.precise.estimate_mean_error; });
        const double coverage =
            group_median(rows, goal.group, [](const CaseRow& r) { return r.precise.coverage; });
        const double answers =
            group_median(rows, goal.group, [](const CaseRow& r) { return r.precise.mean_counted; });
        out << "| " << observer_name(goal.group) << " | "
            << (goal.retest_limit > 0.0 ? "<= ±" + number(goal.retest_limit, 2)
                                        : "say what it reaches")
            << " | ±" << number(retest, 3)
            << (goal.retest_limit > 0.0 ? " (" + met(retest <= goal.retest_limit) + ")" : "")
            << " | within " << number(goal.mean_error, 2) << " | " << number(error, 3, true) << " ("
            << met(std::abs(error) <= goal.mean_error) << ") | "
            << (goal.most_coverage < 1.0
                    ? percent(goal.least_coverage) + " to " + percent(goal.most_coverage)
                    : ">= " + percent(goal.least_coverage))
            << " | " << percent(coverage) << " ("
            << met(coverage >= goal.least_coverage && coverage <= goal.most_coverage)
            << ") | <= " << PRECISE_MODEL.answers << " | " << number(answers, 0) << " ("
            << met(answers <= PRECISE_MODEL.answers) << ") |\n";
    }
    out << "\n";
}

// Both courses side by side, one line per observer: medians over the true acuities.
void write_comparison(std::ostream& out, const std::vector<CaseRow>& rows) {
    out << "| observer (spread, lapses) | bisection: result retest limits | estimate retest "
           "limits | information limit | estimate mean error | interval holds truth | answers | "
           "minutes | precise: retest limits | information limit | mean error | interval holds "
           "truth | answers | minutes |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<Group> ordered = groups();
    std::sort(ordered.begin(), ordered.end(), [](const Group& a, const Group& b) {
        return a.spread != b.spread ? a.spread < b.spread : a.lapse < b.lapse;
    });
    for (const Group& group : ordered) {
        const auto median = [&](auto figure) { return group_median(rows, group, figure); };
        out << "| " << observer_name(group) << " | ±"
            << number(median([](const CaseRow& r) { return r.figures.result_retest_limit; }), 2)
            << " | ±"
            << number(median([](const CaseRow& r) { return r.figures.estimate_retest_limit; }), 2)
            << " | ±"
            << number(median([](const CaseRow& r) { return r.figures.information_limit; }), 2)
            << " | "
            << number(median([](const CaseRow& r) { return r.figures.estimate_mean_error; }), 3,
                      true)
            << " | " << percent(median([](const CaseRow& r) { return r.figures.coverage; }))
            << " | " << number(median([](const CaseRow& r) { return r.figures.mean_counted; }), 0)
            << " | " << number(median([](const CaseRow& r) { return r.figures.mean_minutes; }), 2)
            << " | ±"
            << number(median([](const CaseRow& r) { return r.precise.estimate_retest_limit; }), 3)
            << " | ±"
            << number(median([](const CaseRow& r) { return r.precise.information_limit; }), 3)
            << " | "
            << number(median([](const CaseRow& r) { return r.precise.estimate_mean_error; }), 3,
                      true)
            << " | " << percent(median([](const CaseRow& r) { return r.precise.coverage; }))
            << " | " << number(median([](const CaseRow& r) { return r.precise.mean_counted; }), 0)
            << " | " << number(median([](const CaseRow& r) { return r.precise.mean_minutes; }), 2)
            << " |\n";
    }
    out << "\n";
}

std::string spreads_text() {
    std::string text;
    for (size_t i = 0; i < PRECISE_MODEL.spreads.size(); ++i)
        text += (i == 0                                  ? ""
                 : i + 1 == PRECISE_MODEL.spreads.size() ? " and "
                                                         : ", ") +
                number(PRECISE_MODEL.spreads[i], 3);
    return text;
}

// The information limit of the precise test's answers, all at the ring that tells most, for an
// observer of this spread with 2 % lapses.
double best_information_limit(double spread) {
    const scripted::ObserverModel observer{1.0, spread, 0.02, ANSWER_SECONDS};
    double best = 0.0;
    for (double x = -0.5; x <= 0.5; x += 0.0005)
        best = std::max(best, threshold_information(observer, std::pow(10.0, -x)));
    return 1.96 * std::sqrt(2.0 / (PRECISE_MODEL.answers * best));
}

void write_precise_section(std::ostream& out, const std::vector<CaseRow>& rows,
                           int32_t precise_runs) {
    // The smallest ring the course shows there: the screen's, but none below logMAR -0.5.
    const double smallest = PreciseCourse(default_smallest_ring_acuity()).result().limit_acuity;
    const PreciseModel& m = PRECISE_MODEL;
    out << R"(## The precise test

The precise test (`app/acuity/precise_course.h`) places every ring where its answer tells most
about the threshold: a posterior over the threshold (a grid of )"
        << number(m.grid_step, 3) << R"( logMAR) and the observer's spread (summed out)
names each ring, )"
        << m.answers << R"( counted answers end the test, and its result is the posterior's
centre with its 95 % interval. It ran here on the same observers as the bisection, )"
        << precise_runs << R"( runs per case, through the course in one process with the
program's timing (answer, tone, a second of white before every ring but the first). Its rings
run from 0.1's down to the smallest the default screen (200 cm, 17.7 in, 1024 x 768) shows, acuity
)" << number(smallest, 3)
        << " (logMAR " << number(logmar_of(smallest), 2) << R"(): a truer acuity than that is
measured as "at least" that ring's (column *beyond the smallest ring*).

- *Retest limits*, *mean error*, *interval holds truth* as for the bisection's estimate: the
  precise test's result is the posterior's centre, and its interval is open on a side the rings do
  not bound (an open end holds everything beyond it).
- *Information limit*: the narrowest retest limits any estimate could have from the rings each
  run actually showed: the Fisher information about the threshold in each answer under the true
  observer, I = sum (dP/dthreshold)^2 / (P (1 - P)), summed over a run's rings; the limit is
  1.96 sqrt(2) / sqrt(I) for the median run's I (a run whose rings all fell far from the
  threshold, after a lucky streak of guesses, has almost no information and would rule a mean).
  For comparison, )"
        << m.answers << R"( answers all at the best size, with 2 % lapses, would give ±)"
        << number(best_information_limit(0.035), 3) << ", ±"
        << number(best_information_limit(0.07), 3) << " and ±"
        << number(best_information_limit(0.14), 3) << R"( for spreads 0.035, 0.07 and
  0.14; a real course spends its first answers finding the threshold.

### The goals

Medians over the true acuities:

)";
    write_goals(out, rows);
    out << R"(A goal marked **no** is not reached by the course as it is; tests/tools holds
the figures it does reach, with a small margin, so that a change that makes them worse fails.

### Both courses

Medians over the true acuities, per observer; the bisection's retest limits for its result (the
best level passed) and its estimate from every answer; the precise test's for its result.

)";
    write_comparison(out, rows);
    out << R"(Published figures with people, for reference: ±0.17 logMAR with 18 trials and
±0.12 with 48 for a test with eight gap positions (FrACT); its two-choice version runs 36 trials
(Best PEST, an easy trial every sixth). With two gap positions each answer tells less than with
eight (a guess is right half the time), and a simulated observer has only sampling noise: people's
limits will be wider than these.

### How the precise course's values were chosen

The course's model is the estimate's family: an answer at a ring x logMAR is correct with
probability 0.5 + (0.5 - lapse) / (1 + exp(-(x - threshold) / spread)). Its values, each chosen
with these simulations while the course was built:

- *Spread*: not known for a given user, so carried as a second unknown over )"
        << spreads_text() << R"( logMAR,
  equally likely at the start, and summed out. A fixed spread of 0.035 gave retest limits of
  ±0.10 for the reference observer, but its interval held the truth in only 82 % of runs for
  observers of spread 0.07 and 60 % for 0.14. Summing out spreads from 0.02 to 0.14 uniformly
  made the intervals too wide (holding the truth in 99 % of runs for the reference observer) and,
  with the rings placed above the centre, biased the estimate by -0.03.
- *Lapse*: )"
        << number(m.lapse, 2)
        << R"(, as the estimate's, between the 2 % and 5 % of attentive and tired
  observers.
- *Placement*: each ring )"
        << number(m.offset_spreads, 1) << R"( spreads (the posterior's mean spread) above the
  posterior's centre, a slightly larger ring than the threshold's: a two-choice answer tells most
  a little above the threshold, where a wrong answer is rare and says much; further up ties the
  estimate to the unknown spread. Placing each ring where it lowers the posterior's expected
  entropy most (the psi method) gave the same retest limits at many times the cost per answer.
- *Easy rings*: every )"
        << m.easy_every << R"(th ring is )" << number(m.easy_above, 2)
        << R"( logMAR larger than the centre
  ()" << number(std::pow(10.0, m.easy_above), 1)
        << R"( times the size): it keeps the user in the task and the lapse in check, and counts
  like any other.
- *Answers*: )"
        << m.answers << R"(. The retest limits shrink with the square root of the answers, and with
  fewer they stay above ±0.10 for the reference observer.
- *Grid*: thresholds every )"
        << number(m.grid_step, 3) << R"( logMAR (a tenth of the steepest spread), from )"
        << number(m.margin, 1) << R"( beyond the
  smallest ring to )"
        << number(m.margin, 1) << R"( beyond the largest: further out the answers tell nothing.

The tables above measure only the chosen values; the alternatives' figures are those measured
when the choice was made.

### The precise test for each observer

)";
    std::vector<Group> all = groups();
    for (const Group& group : all) {
        out << "#### " << group_title(group) << "\n\n";
        write_precise_table(out, rows, group);
    }
}

// The page's opening for users, in English and in Russian, each within 250 words: what a result
// means, how far two tests of the same eyes may differ (from the result's median retest limit
// in logMAR), how many tests to average, and that the program does not diagnose.
void write_users_section(std::ostream& out, double result_limit) {
    const double factor = std::pow(10.0, result_limit);
    const std::string factor_text = number(factor, 1);
    const std::string lower = "0.5";
    const std::string upper = number(0.5 * factor, 1);
    out << R"(## For users: what a result means

The vision test gives two numbers. The *result*, in large type, is the smallest ring size you
saw reliably, as a decimal acuity: 1.0 is the usual norm for adults (you see a gap of one minute
of arc, a sixtieth of a degree); 0.5 means you need rings twice as large, 2.0 that you see rings
half that size. The *estimate* under it is worked out from all your answers, and the range given
with it holds your true acuity 95 times in 100. logMAR is the same acuity on another scale:
logMAR 0.0 is acuity 1.0, and a higher logMAR is worse.

Two tests of the same eyes can differ by a factor of about )"
        << factor_text << " (" << lower << " one day, " << upper << R"( the next) with nothing
changed; the estimate varies a little less. The average of four tests, on different days, varies
about half as much as one test: judge by such averages and by the trend in the chart, never by
one step.

talvena trains and measures; it does not diagnose. A result also depends on the distance and the
screen you gave, on light, tiredness and glasses. See an eye doctor when a drop repeats over
several tests, when one eye tests clearly worse than the other (cover one, then the other), or
whenever your sight changes suddenly. A result of 0.0 usually means a wrong distance or answers
on the wrong side: check both and test again.

## Для пользователя: что значит результат

Проверка зрения даёт два числа. *Результат*, крупными цифрами, — самые мелкие кольца, которые
вы уверенно различили, в виде остроты зрения: 1.0 — обычная норма взрослого (виден разрыв в одну
угловую минуту, шестидесятую долю градуса); 0.5 значит, что нужны кольца вдвое крупнее, 2.0 — что
видны кольца вдвое мельче. *Оценка* под ним рассчитана по всем вашим ответам, и её интервал
содержит истинную остроту 95 раз из 100. logMAR — та же острота в другой шкале: logMAR 0.0 — это
острота 1.0, и чем больше logMAR, тем хуже.

Две проверки одних и тех же глаз могут различаться примерно в )"
        << factor_text << " раза (" << lower << " в один день, " << upper << R"( в другой) без
всяких перемен; оценка колеблется чуть меньше. Среднее четырёх проверок в разные дни колеблется
примерно вдвое меньше одной: судите по таким средним и по ходу графика, а не по одному шагу.

talvena тренирует и измеряет, но не ставит диагнозов. Результат зависит и от заданных расстояния
и экрана, от света, усталости и очков. Обратитесь к окулисту, если снижение повторяется в
нескольких проверках, если один глаз заметно хуже другого (закройте один, потом другой) или если
зрение изменилось внезапно. Результат 0.0 обычно значит неверное расстояние или ответы не той
кнопкой: проверьте и пройдите проверку снова.

)";
}

void write_markdown(const std::string& path, const std::vector<CaseRow>& rows, int32_t runs,
                    int32_t precise_runs, double seconds, const std::string& agreement,
                    const std::string& progress) {
    std::vector<double> result_limits, estimate_limits, minutes, answers, lapse_free_limits;
    double worst_main_error = 0.0, worst_main_coverage = 1.0;
    for (const CaseRow& row : rows) {
        if (row.group.spread == ESTIMATE_MODEL.spread && row.group.lapse == 0.0)
            lapse_free_limits.push_back(row.figures.result_retest_limit);
        if (row.group.spread != ESTIMATE_MODEL.spread || row.group.lapse != 0.02)
            continue;
        result_limits.push_back(row.figures.result_retest_limit);
        estimate_limits.push_back(row.figures.estimate_retest_limit);
        minutes.push_back(row.figures.mean_minutes);
        answers.push_back(row.figures.mean_counted);
        worst_main_error = std::max(worst_main_error, std::abs(row.figures.estimate_mean_error));
        worst_main_coverage = std::min(worst_main_coverage, row.figures.coverage);
    }
    std::ofstream out(path);
    out << "# How far the vision test's figures can be trusted\n\n";
    write_users_section(out, median_of(result_limits));
    out << R"(## The figures in detail

This page is written by `scripts/validate`; do not edit it by hand. It measures, with simulated
observers, how close the vision test comes to an observer's true acuity and how much it would
change if the same observer took it again, both for the test's result (the best level passed) and
for the estimate from all of a test's answers that the program shows beside it. The precise test
is measured on the same observers in its own section below.

## How it was measured

A simulated observer of true acuity A answers a ring of level V correctly with probability

    P = 0.5 + (0.5 - lapse) / (1 + exp(-(log10(1/V) - log10(1/A)) / spread))

(two sides, so guessing gives 0.5; the lapse is the share of answers missed at rings far too
large to miss). It answers every ring )"
        << number(ANSWER_SECONDS, 1) << R"( s after the ring is shown. The runs go through the
program's own course (`app/acuity/acuity_course.h`: the counters of a level, ten correct answers in a
row before three errors, and the bisection over the 13 levels from 0.1 to 2.0) in one process,
with the program's timing (answer, tone, one second's pause) for the minutes per test. The
section on the real program below shows that the program itself, on its virtual clock with the
same observer and draws, runs exactly the same tests.

)" << runs
        << R"( runs per case, each case from a fixed seed; )" << std::size(TRUE_ACUITIES)
        << R"( true acuities from 0.1 to 2.0; observers with the
spread the estimate assumes, half, twice and four times it, each with 0, 2 and 5 % lapses.

- *Result*: the test's result as the results file keeps it. Its errors are in logMAR
  (log10(1/acuity)); a result of 0.0 (not even 0.1 passed) counts as logMAR 1.3.
- *Retest limits*: ±1.96 times the SD of the difference between two tests of the same observer
  (runs taken in pairs): 95 % of retests differ by less.
- *Estimate*: the maximum-likelihood threshold from every answer judged correct or wrong,
  with its 95 % interval; *interval holds truth* is the share of runs whose interval holds the
  observer's true logMAR.
- *Information limit*: the narrowest retest limits any estimate could have from the rings the
  runs actually showed (defined in the section on the precise test).
- Errors are measured minus true: positive is worse than the truth (a lower acuity).

## The estimate

The estimate fits the observer's formula to the answers with the threshold free and two values
fixed: spread )"
        << number(ESTIMATE_MODEL.spread, 3) << R"( logMAR and lapse )"
        << number(ESTIMATE_MODEL.lapse, 2) << R"(.

- *Spread*: psychometric functions measured for Landolt rings and letters rise from guessing to
  near-perfect over a few tenths of a log unit; a logistic spread of 0.035 logMAR rises from
  60 % to 90 % correct (with two sides) over 0.11 logMAR. Within that range the value was chosen
  by simulation (0.035 to 0.07 were tried): an observer shallower than assumed pulls the estimate
  towards worse acuity, by an amount that grows with the spread assumed, and 0.035 keeps that
  error, and the coverage of the interval, within bounds for observers from half to twice as
  steep.
- *Lapse*: lapse rates of attentive observers are reported between 0 and about 6 %; the fit
  assumes 4 %, more than the 2 % of the reference observer, because a lapse at an easy level
  weighs heavily in a course that fails a level at its third error: assuming too few lapses pulls
  the estimate towards the levels failed by lapses, assuming a few more costs almost nothing.
- *Range*: the threshold is looked for from logMAR )"
        << number(ESTIMATE_MODEL.best_logmar, 1) << " to " << number(ESTIMATE_MODEL.worst_logmar, 1)
        << R"( (acuity 3.16 to 0.063), a little beyond the levels shown (logMAR -0.30 to
  1.00): further out the answers say nothing. An all-correct test gives the best bound, an
  all-wrong one the worst; the interval is then open on that side, and the program gives the
  bound it has in place of the estimate ("не менее 2.00" after every answer right, not the
  range's end) and leaves that end empty in talvena-tests.csv.
- *Interval*: every threshold whose log-likelihood is within )"
        << number(ESTIMATE_MODEL.interval_drop, 1) << R"( of the best. The textbook
  likelihood-ratio interval (within 1.92, half the 95 % point of chi-square with one degree of
  freedom) holds the truth less often than 95 % here (column *with the 1.92 drop* below): the
  course stops a level on a run of correct answers or on its third error, and the answers are
  lumpier than the theory assumes. The drop of )"
        << number(ESTIMATE_MODEL.interval_drop, 1) << R"( was chosen from these simulations so that
  the interval holds the truth at least 95 % of the time for the reference observer at every
  acuity, and 85 % for observers half and twice as steep.

## Results for the reference observer

)";
    const std::vector<Group> all = groups();
    out << "### " << group_title(all[0]) << "\n\n";
    write_group_table(out, rows, all[0], true);
    out << "Over the true acuities, for this observer: the result's retest limits have a median of "
           "±"
        << number(median_of(result_limits), 2) << " logMAR, the estimate's ±"
        << number(median_of(estimate_limits), 2) << "; the estimate's mean error is at most "
        << number(worst_main_error, 3) << " logMAR and its interval holds the truth in at least "
        << percent(worst_main_coverage) << " of the runs. A test takes a median of "
        << number(median_of(answers), 0) << " counted answers and " << number(median_of(minutes), 1)
        << " minutes.\n\n";
    out << R"(![True against measured acuity](validation.png)

The plot shows, for the reference observer, the result (left) and the estimate (right) against
the true acuity: the line is the median result or the mean estimate, the band holds 95 % of the
runs.

## Beside published figures

Published 95 % test-retest limits of computer acuity tests with people: ±0.17 logMAR with 18
trials and ±0.12 with 48 trials for a test with eight gap positions and an adaptive procedure
(FrACT), ±0.16 for E-ETDRS. Here the result's limits are ±)"
        << number(median_of(result_limits), 2) << R"( and the estimate's ±)"
        << number(median_of(estimate_limits), 2) << R"( (medians over the acuities), from about )"
        << number(median_of(answers), 0) << R"( answers with two gap positions. Two cautions:

- A simulation has only sampling noise: its observer does not tire, learn, guess differently or
  change its fixation from one test to the next. Its limits are a lower bound for people, whose
  own limits will be wider.
- The observer sees the nominal level, not the pixels: it answers as if every ring were drawn
  exactly at its size. These figures say nothing about how well a ring is drawn on a given
  screen; that is the business of the drawing and of the limit the screen sets on the levels.

## What this means for the history chart

Two tests of the same eyes a minute apart differ, 95 % of the time, by up to the retest limits
above: for the result, about ±)"
        << number(median_of(result_limits), 2) << R"( logMAR, a factor of about )"
        << number(std::pow(10.0, median_of(result_limits)), 1) << R"( in acuity (0.5 one day and
)" << number(0.5 * std::pow(10.0, median_of(result_limits)), 1)
        << R"( the next, with nothing changed). Much of that comes from lapses: an observer who never
lapses has retest limits of about ±)"
        << number(median_of(lapse_free_limits), 2)
        << R"( (the table of 0 % lapses). A rise or a fall
in the chart smaller than that is what retesting alone produces and is no sign of change. The
result also lies below the truth on average (the best level *passed*, and passing takes ten
correct answers in a row), by the mean error in the table. The estimate is nearly unbiased and
its retest limits are narrower, about ±)"
        << number(median_of(estimate_limits), 2) << R"( logMAR; its interval says, for each test,
how far the truth may lie. Trends over many tests mean more than any one step.

## Other observers

)";
    for (size_t i = 1; i < all.size(); ++i) {
        out << "### " << group_title(all[i]) << "\n\n";
        write_group_table(out, rows, all[i], false);
    }
    write_precise_section(out, rows, precise_runs);
    out << progress;
    out << "## The real program\n\n" << agreement << "\n";
    out << "## Run time\n\nThe simulations above (" << rows.size() << " cases of " << runs
        << " bisections and " << precise_runs
        << " precise tests, and the reference cases again with the 1.92 drop) took "
        << number(seconds, 1) << " s in one process on two threads.\n";
}

void write_table(const std::string& path, const std::vector<CaseRow>& rows) {
    std::ofstream out(path);
    out << "course,spread,lapse,true_acuity,result_median,result_p025,result_p975,"
           "estimate_mean_error,estimate_p025,estimate_p975\n";
    for (const CaseRow& row : rows) {
        for (const bool precise : {false, true}) {
            const CaseFigures& f = precise ? row.precise : row.figures;
            out << (precise ? "precise" : "bisection") << ',' << number(row.group.spread, 4) << ','
                << number(row.group.lapse, 2) << ',' << number(row.acuity, 2) << ','
                << number(f.result_median, 2) << ',' << number(f.result_p025, 4) << ','
                << number(f.result_p975, 4) << ',' << number(f.estimate_mean_error, 4) << ','
                << number(f.estimate_p025, 4) << ',' << number(f.estimate_p975, 4) << '\n';
        }
    }
}

// The text of a file, or `otherwise` when none was named.
std::string text_of(const std::string& path, const std::string& otherwise) {
    if (path.empty())
        return otherwise;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int simulate(int32_t runs, int32_t precise_runs, const std::string& markdown,
             const std::string& table, const std::string& agreement_file,
             const std::string& progress_file) {
    const std::string agreement = text_of(agreement_file, "Not checked in this run.\n");
    const std::string progress = text_of(progress_file, "");
    const auto start = std::chrono::steady_clock::now();
    const std::vector<CaseRow> rows = run_cases(runs, precise_runs);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    write_markdown(markdown, rows, runs, precise_runs, seconds, agreement, progress);
    write_table(table, rows);
    std::printf("%zu cases of %d bisections and %d precise tests in %.1f s\n", rows.size(), runs,
                precise_runs, seconds);
    return 0;
}

// The fields of one line of talvena-tests.csv, an empty last one included.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

// The columns of talvena-tests.csv that agree reads.
enum TestsColumn : size_t {
    RESULT = 1,
    LIMIT = 2,
    ESTIMATE_LOGMAR = 4,
    LOW = 5,
    HIGH = 6,
    ANSWERS = 7,
    DURATION = 8,
    DISTANCE = 9,
    DIAGONAL = 10,
    NX = 11,
    NY = 12,
    PROCEDURE = 13,
    EYE = 14,
};

// Which course wrote a line: lines from before the precise test have no procedure, and an empty
// one means the bisection too.
bool is_precise_line(const std::vector<std::string>& f) {
    return f.size() > PROCEDURE && f[PROCEDURE] == "precise";
}

int agree(uint64_t seed, const ObserverModel& observer, const std::string& tests_csv) {
    std::ifstream in(tests_csv);
    std::string line;
    std::getline(in, line);
    scripted::ObserverDraws draws(scripted::observer_seed(static_cast<int64_t>(seed)));
    int32_t tests = 0;
    int32_t same = 0;
    std::string report;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = fields_of(line);
        if (f.size() <= DURATION || is_precise_line(f))
            continue;
        ++tests;
        const SimulatedTest test = simulate_vision_test(observer, draws);
        const bool equal = number(test.result, 2) == f[1] &&
                           number(test.estimate.logmar, 3) == f[4] &&
                           std::to_string(test.counted) == f[7] && number(test.seconds, 1) == f[8];
        same += equal ? 1 : 0;
        report += "| " + std::to_string(tests) + " | " + f[1] + " | " + number(test.result, 2) +
                  " | " + f[4] + " | " + number(test.estimate.logmar, 3) + " | " + f[7] + " | " +
                  std::to_string(test.counted) + " | " + f[8] + " | " + number(test.seconds, 1) +
                  " |\n";
    }
    std::printf("The program itself (`talvena --headless --virtual-clock --seed %llu` with the "
                "script line `observer %s %s %s %s`) ran %d tests one after the other; the course "
                "in one process, with the observer's draws from the same seed, gave the same "
                "result, counted answers, estimate and duration in %d of them.\n\n",
                static_cast<unsigned long long>(seed), number(observer.acuity, 2).c_str(),
                number(observer.spread, 3).c_str(), number(observer.lapse, 2).c_str(),
                number(observer.seconds, 1).c_str(), tests, same);
    std::printf("| test | result (program) | result (course) | estimate logMAR (program) | "
                "(course) | answers (program) | (course) | seconds (program) | (course) |\n"
                "|---|---|---|---|---|---|---|---|---|\n%s",
                report.c_str());
    return tests > 0 && same == tests ? 0 : 1;
}

// The interval as the line keeps it: "low–high", an open end empty.
std::string interval_text(const std::string& low, const std::string& high) {
    return (low.empty() ? "…" : low) + "–" + (high.empty() ? "…" : high);
}

int agree_precise(uint64_t seed, const ObserverModel& observer, const std::string& tests_csv) {
    std::ifstream in(tests_csv);
    std::string line;
    std::getline(in, line);
    scripted::ObserverDraws draws(scripted::observer_seed(static_cast<int64_t>(seed)));
    int32_t tests = 0;
    int32_t same = 0;
    std::string report;
    while (std::getline(in, line)) {
        const std::vector<std::string> f = fields_of(line);
        if (f.size() <= EYE || !is_precise_line(f))
            continue;
        ++tests;
        const double smallest = app_best_showable_acuity(
            std::stof(f[DISTANCE]), std::stof(f[DIAGONAL]), std::stoi(f[NX]), std::stoi(f[NY]));
        const SimulatedPreciseTest test = simulate_precise_test(observer, draws, smallest);
        // The line the program would write for this test, formatted by the program's own code.
        FinishedVisionTest expected;
        expected.result = static_cast<float>(test.result.estimate.acuity());
        expected.limit = test.result.at_limit;
        expected.estimate = test.result.estimate;
        expected.duration_s = test.seconds;
        expected.procedure = TestProcedure::precise;
        const std::vector<std::string> e = fields_of(app_format_finished_test(expected));
        bool equal = true;
        for (size_t column = RESULT; column <= DURATION; ++column)
            equal = equal && e[column] == f[column];
        same += equal ? 1 : 0;
        report += "| " + std::to_string(tests) + " | " + f[EYE] + " | " + f[RESULT] + " | " +
                  e[RESULT] + " | " + f[LIMIT] + " | " + e[LIMIT] + " | " +
                  interval_text(f[LOW], f[HIGH]) + " | " + interval_text(e[LOW], e[HIGH]) + " | " +
                  f[ESTIMATE_LOGMAR] + " | " + e[ESTIMATE_LOGMAR] + " | " + f[ANSWERS] + " | " +
                  e[ANSWERS] + " | " + f[DURATION] + " | " + e[DURATION] + " |\n";
    }
    std::printf(
        "The program itself (`talvena --headless --virtual-clock --seed %llu` with the "
        "script line `observer %s %s %s %s`) ran %d precise tests one after the other, "
        "started from the menu; the precise course in one process, with the observer's "
        "draws from the same seed and the smallest ring of the screen each line names, gave "
        "the same result, limit, estimate, interval, counted answers and duration in %d of "
        "them.\n\n",
        static_cast<unsigned long long>(seed), number(observer.acuity, 2).c_str(),
        number(observer.spread, 3).c_str(), number(observer.lapse, 2).c_str(),
        number(observer.seconds, 1).c_str(), tests, same);
    std::printf("| test | eye | result (program) | (course) | limit (program) | (course) | "
                "interval (program) | (course) | estimate logMAR (program) | (course) | answers "
                "(program) | (course) | seconds (program) | (course) |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n%s",
                report.c_str());
    return tests > 0 && same == tests ? 0 : 1;
}

int usage() {
    std::fputs("usage: talvena_validate simulate RUNS PRECISE_RUNS MARKDOWN TABLE "
               "[AGREEMENT [PROGRESS]]\n"
               "       talvena_validate progress HISTORIES\n"
               "       talvena_validate agree SEED ACUITY SPREAD LAPSE SECONDS TESTS_CSV\n"
               "       talvena_validate agree-precise SEED ACUITY SPREAD LAPSE SECONDS TESTS_CSV\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 5 && args[0] == "simulate") {
        const int32_t runs = std::atoi(args[1].c_str());
        const int32_t precise_runs = std::atoi(args[2].c_str());
        if (runs < 2 || precise_runs < 2)
            return usage();
        return simulate(runs, precise_runs, args[3], args[4],
                        args.size() > 5 ? args[5] : std::string(),
                        args.size() > 6 ? args[6] : std::string());
    }
    if (args.size() == 2 && args[0] == "progress") {
        const int32_t histories = std::atoi(args[1].c_str());
        if (histories < 2)
            return usage();
        std::fputs(progress_report(histories).c_str(), stdout);
        return 0;
    }
    if (args.size() == 7 && (args[0] == "agree" || args[0] == "agree-precise")) {
        const ObserverModel observer{std::atof(args[2].c_str()), std::atof(args[3].c_str()),
                                     std::atof(args[4].c_str()), std::atof(args[5].c_str())};
        if (scripted::observer_model_problem(observer))
            return usage();
        const uint64_t seed = std::strtoull(args[1].c_str(), nullptr, 10);
        return args[0] == "agree" ? agree(seed, observer, args[6])
                                  : agree_precise(seed, observer, args[6]);
    }
    return usage();
}
