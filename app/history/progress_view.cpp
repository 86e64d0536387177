// The progress view and its report.
#include "app/history/progress_view.h"

#include "app/history/chart_layout.h"
#include "app/history/csv_file.h"
#include "app/history/data_folder.h"
#include "app/history/figure_drawing.h"
#include "app/history/plotting.h"
#include "app/history/trials_file.h"
#include "app/window/drawing_window.h"
#include "app/window/interaction_state.h"
#include "framework/graphics/gw_graphics.h"
#include "framework/menus/menus.h"
#include "framework/process/status_bar.h"
#include "framework/text/gw_text.h"
#include "platform/language/catalogue.h"
#include "runtime/cp1251.h"
#include "runtime/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <tuple>

namespace {

// Every window call of the view goes to this unit; app_show_progress selects it first and at the
// end names it as both target and focus.
constexpr int32_t WINDOW = APP_DRAWING_UNIT;
// The frame's width on the plotting paper (progress_figure's frame).
constexpr float FRAME_PAPER_WIDTH = 166.0f;
// The menu bar's position of the report's command while the view is shown: after the others.
constexpr int32_t REPORT_MENU = 6;

// Used as both the pen colour and the text colour of the prompt line, passed to the graphics layer
// as it stands.
constexpr int32_t PROMPT_RGB = 0xDDAA00;
// A font description of the kind PLOT_FONT_STEPS holds, selected directly rather than through
// plot_font_for_size.
constexpr std::string_view PROMPT_FONT = "t'Times New Roman Cyr'h20w7ib";

// "2026-12-10" and "10:00", cut from the CSV files' own stamp.
std::string date_text(const ResultsStamp& at) {
    // Takes characters 0 to 9 of app_csv_stamp, so it depends on that stamp starting with the date
    // in exactly ten characters.
    return app_csv_stamp(at).substr(0, 10);
}

std::string time_text(const ResultsStamp& at) {
    // Skips the one separator at position 10 and takes five characters; std::string::substr throws
    // std::out_of_range if the stamp were shorter than eleven characters.
    return app_csv_stamp(at).substr(11, 5);
}

// Joins the parts of a status line with "; ".
void append_part(std::string& line, const std::string& part) {
    // An empty part still adds the separator when the line already has text.
    line += (line.empty() ? "" : "; ") + part;
}

// A number with its sign always written, in the C way.
std::string signed_fixed(double value, int decimals) {
    // A negative value keeps its own '-', and every other one gets '+': 0.15 with 2 decimals
    // becomes "+0.15", and 0 becomes "+0.00" if app_csv_fixed writes it as "0.00".
    const std::string text = app_csv_fixed(value, decimals);
    return text.front() == '-' ? text : "+" + text;
}

ProgressSeries series_of(const TestsLine& line) {
    // The bisection procedure makes its own series whatever eye the line names.
    if (line.procedure == TestProcedure::bisection)
        return ProgressSeries::bisection;
    switch (line.eye) {
    case TestedEye::right:
        return ProgressSeries::right;
    case TestedEye::left:
        return ProgressSeries::left;
    // An unnamed eye is counted with both eyes.
    case TestedEye::both:
    case TestedEye::unnamed:
        break;
    }
    return ProgressSeries::both;
}

// The bisection series has no case of its own and falls through to the name after the switch.
std::string series_name(ProgressSeries series) {
    switch (series) {
    case ProgressSeries::right:
        return language::translate("progress", "Правый глаз");
    case ProgressSeries::left:
        return language::translate("progress", "Левый глаз");
    case ProgressSeries::both:
        return language::translate("progress", "Оба глаза");
    case ProgressSeries::bisection:
        break;
    }
    return language::translate("progress", "Проверка зрения");
}

using StartKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, bool>;

// The key joins the start, to the second, with whether the test was precise, so every non-precise
// procedure shares false; a tests line and a trials entry pair up only when both agree.
StartKey start_key(const ResultsStamp& at, TestProcedure procedure) {
    return {at.year,
            at.month,
            at.day,
            at.hour,
            at.minute,
            at.second,
            procedure == TestProcedure::precise};
}

// Whether a record of talvena.rtr is the same test as a line of talvena-tests.csv.
bool same_test(const ResultsEntry& record, double record_x, const TestsLine& line, double line_x) {
    // The record must lie within 5 of the line's end (its x plus its duration) on the chart scale,
    // with the same distance to 0.05 cm, the same screen pixels and the same acuity to 0.005; a
    // line at 1000 lasting 120 ends at 1120, so a record at 1123 passes the first test.
    return std::abs(line_x + line.duration_s - record_x) <= 5.0 &&
           std::abs(record.distance_cm - line.distance_cm) < 0.05f && record.screen_nx == line.nx &&
           record.screen_ny == line.ny && std::abs(record.acuity - line.result) < 0.005f;
}

std::string acuity_text(double acuity) {
    // Acuity is shown with two decimals, in the CSV files' number format.
    return app_csv_fixed(acuity, 2);
}

// "0.45–0.74", an open end said as such.
std::string interval_text(const AcuityEstimate& estimate) {
    // An open end gets a translated word before its number: open_high prefixes the low acuity,
    // open_low the high one, and the two ends are joined by a spaced en dash.
    const std::string worse = estimate.open_high ? language::translate("progress", "менее ") +
                                                       acuity_text(estimate.acuity_low())
                                                 : acuity_text(estimate.acuity_low());
    const std::string better = estimate.open_low ? language::translate("progress", "не менее ") +
                                                       acuity_text(estimate.acuity_high())
                                                 : acuity_text(estimate.acuity_high());
    return worse + " – " + better;
}

// A positive diagonal gives text such as 23.8" 1920x1080, while 0 or less, as the old records
// pass, leaves only 1920x1080.
std::string screen_text(float diagonal_in, int32_t nx, int32_t ny) {
    char text[48];
    if (diagonal_in > 0.0f)
        std::snprintf(text, sizeof text, "%.1f\" %dx%d", static_cast<double>(diagonal_in),
                      static_cast<int>(nx), static_cast<int>(ny));
    else
        std::snprintf(text, sizeof text, "%dx%d", static_cast<int>(nx), static_cast<int>(ny));
    return text;
}

// English words for the trace, not passed through the catalogue as app_change_text's verdicts are.
const char* verdict_word(ChangeVerdict verdict) {
    switch (verdict) {
    case ChangeVerdict::improved:
        return "improved";
    case ChangeVerdict::worsened:
        return "worsened";
    case ChangeVerdict::none:
        break;
    }
    return "none";
}

// What the status bar says about lines that could not be read, file by file; empty when all were.
std::string trouble_text(const ProgressHistory& history) {
    std::string text;
    // Each file adds at most one part: a count of skipped lines when it opened, or a failure to
    // read when it did not.
    const auto add = [&](const CsvReading& reading, const char* file_name) {
        if (reading.opened && reading.unreadable > 0) {
            append_part(
                text, language::fill_in(
                          language::translate("progress",
                                              "В файле %1 пропущено строк, которые не читаются: %2 "
                                              "(первая — строка %3)"),
                          {file_name, std::to_string(reading.unreadable),
                           std::to_string(reading.first_unreadable)}));
        } else if (!reading.opened && reading.open_error != ENOENT) {
            // A missing file (ENOENT) adds nothing at all; any other open error is reported by the
            // file's name only, without its code.
            append_part(text,
                        language::fill_in(language::translate("progress", "Файл %1 не читается"),
                                          {file_name}));
        }
    };
    add(history.tests_file.reading, TESTS_FILE_NAME);
    add(history.trials_file.reading, TRIALS_FILE_NAME);
    // A nonzero stopped_line means the results file was read only up to that line; 0 adds nothing.
    if (history.results_pass.stopped_line != 0)
        append_part(text,
                    language::fill_in(
                        language::translate("progress", "Файл %1 прочитан до строки %2"),
                        {RESULTS_FILE_NAME, std::to_string(history.results_pass.stopped_line)}));
    return text;
}

void draw_prompt() {
    // Converted to CP1251, as every text these files hand to gw_draw_text is.
    const std::string prompt = utf8_to_cp1251(language::translate(
        "progress", "Для продолжения нажмите любую кнопку мыши; S — сохранить отчёт"));
    gw_select_font(PROMPT_FONT.data(), static_cast<int32_t>(PROMPT_FONT.size()));
    gw_set_color_rgb(PROMPT_RGB);
    gw_set_text_color_rgb(PROMPT_RGB);
    // A fixed pixel position, not paper units, so the prompt does not move with the window's size.
    gw_move_to(10, 626, nullptr);
    gw_draw_text(prompt.data(), static_cast<int32_t>(prompt.size()));
}

// The menu only requests the report; the save runs in app_show_progress's loop, when
// app_wait_for_click_or_report returns false.
int32_t report_menu_command(int32_t /*checked*/) {
    app_request_report();
    return 0;
}

// Saves the report in the data folder and says how it went, in the trace and the status bar.
void save_report(const ProgressData& data, const std::vector<SeriesChange>& changes) {
    // The current stamp names the file by its date, so saving twice on one day goes to the same
    // path.
    const ResultsStamp today = app_results_stamp_now();
    const std::filesystem::path path = app_data_folder() / app_report_file_name(today);
    report::ReportOutcome outcome;
    // A folder that cannot be made gives an English reason built from the system's text, not from
    // app_error_text.
    if (const int error = app_create_data_folder(); error != 0) {
        outcome.reason = app_data_folder().string() +
                         ": cannot make the folder: " + std::generic_category().message(error);
    } else {
        // The document's title stands above the figure, which is laid out without its own.
        ProgressWords words = app_progress_words(changes);
        // The figure's title is emptied, since the PDF's own title already stands above it; the
        // other words are those the window shows.
        words.title.clear();
        const report::Figure figure =
            app_progress_figure(data.tests, data.old_results, data.axis, words);
        outcome = report::write_pdf_report(path, app_progress_report(data, figure, changes, today));
    }
    // Both outcomes go to the trace and to the status bar.
    if (outcome.written) {
        rt_trace_event("report", {{"file", path.string()}});
        gw_set_status_message(
            language::fill_in(language::translate("progress", "Отчёт сохранён: %1"),
                              {path.string()})
                .c_str());
    } else {
        rt_trace_event("report-failed", {{"reason", outcome.reason}});
        gw_set_status_message(
            language::fill_in(language::translate("progress", "Отчёт не сохранён: %1"),
                              {outcome.reason})
                .c_str());
    }
}

} // namespace

// The tests and trials files are read whole; the results file is passed through a callback that
// keeps only vision records, in the order read.
ProgressHistory app_read_progress_history(const std::filesystem::path& folder) {
    ProgressHistory history;
    history.tests_file = app_read_tests_csv(folder / TESTS_FILE_NAME);
    history.trials_file = app_read_trials_csv(folder / TRIALS_FILE_NAME);
    history.results_pass =
        app_read_results_values(folder / RESULTS_FILE_NAME, [&](const ResultsEntry& entry) {
            if (entry.kind == ResultsEntry::Kind::vision)
                history.vision_records.push_back(entry);
        });
    return history;
}

ProgressData app_progress_data(const ProgressHistory& history, float frame_pixels,
                               const ResultsStamp& today) {
    ProgressData data;
    const std::vector<TestsLine>& lines = history.tests_file.tests;
    // Both the tests' starts and the vision records' stamps enter the dates, so the axis spans the
    // old results as well.
    ChartDates dates;
    for (const TestsLine& line : lines)
        app_chart_add_date(dates, line.started);
    for (const ResultsEntry& record : history.vision_records)
        app_chart_add_date(dates, record.stamp);
    // frame_pixels lets the layout choose its grid interval; a daily interval sets axis.daily.
    const ChartLayout layout = app_chart_layout(dates, frame_pixels, today);
    data.axis.span = layout.span();
    data.axis.daily = layout.interval == ChartGridInterval::day;
    data.axis.boundaries.assign(layout.boundaries.begin(), layout.boundaries.end());
    data.axis.first_day = date_text(layout.earliest);
    data.axis.last_day = date_text(layout.latest);

    // emplace keeps the first trials entry of a key; a later entry with the same start and
    // procedure flag is ignored.
    std::map<StartKey, const TrialsOfTest*> answers_of;
    for (const TrialsOfTest& trials : history.trials_file.tests)
        answers_of.emplace(start_key(trials.started, trials.procedure), &trials);

    // Each line's x is computed once; order is stably sorted on it, so lines at the same x keep
    // their file order.
    std::vector<double> xs(lines.size());
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        xs[i] = app_chart_x(layout, lines[i].started);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
    data.tests.reserve(lines.size());
    // data.tests and data.lines are filled side by side, so index i of one matches the other;
    // data.lines points into history's tests, which must outlive data.
    for (const std::size_t i : order) {
        const TestsLine& line = lines[i];
        ProgressTest test;
        test.x = xs[i];
        test.date = date_text(line.started);
        test.series = series_of(line);
        test.estimate = line.estimate;
        // A test with no trials entry keeps an empty list of answers.
        if (const auto found = answers_of.find(start_key(line.started, line.procedure));
            found != answers_of.end())
            test.answers = found->second->answers;
        data.tests.push_back(std::move(test));
        data.lines.push_back(&line);
    }

    // The ends of the bisection's tests in time order, to find a record's line quickly.
    std::vector<std::pair<double, std::size_t>> ends;
    // Only bisection lines can match a record, and each is keyed by its end, x plus duration.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].procedure == TestProcedure::bisection)
            ends.emplace_back(xs[i] + lines[i].duration_s, i);
    }
    // Sorted by end, then by line index for equal ends.
    std::sort(ends.begin(), ends.end());
    for (const ResultsEntry& record : history.vision_records) {
        const double x = app_chart_x(layout, record.stamp);
        bool matched = false;
        // lower_bound on x - 5 (index 0 sorts first) starts at the first end not before x - 5; the
        // scan stops past x + 5 or at the first match, so a record at 1123 looks at ends from 1118
        // to 1128.
        for (auto end =
                 std::lower_bound(ends.begin(), ends.end(), std::pair{x - 5.0, std::size_t{0}});
             end != ends.end() && end->first <= x + 5.0 && !matched; ++end)
            matched = same_test(record, x, lines[end->second], xs[end->second]);
        // Unmatched records become old results; old_results and old_records grow together, the
        // latter pointing into history.vision_records.
        if (!matched) {
            data.old_results.push_back({x, record.acuity});
            data.old_records.push_back(&record);
        }
    }
    return data;
}

std::string app_change_text(const SeriesChange& change) {
    // Indexed by the verdict's enum value, so this order must follow ChangeVerdict's: improved,
    // worsened, none.
    static const char* const VERDICTS[] = {
        TRANSLATABLE("progress", "улучшение"), TRANSLATABLE("progress", "ухудшение"),
        TRANSLATABLE("progress", "изменения больше, чем может различить тест, нет")};
    const ProgressChange& c = change.change;
    // %5 is the change in table lines at 0.1 logMAR a line: -0.15 logMAR becomes "-1.5".
    return language::fill_in(
        language::translate("progress",
                            "%1, %2 – %3: %4 logMAR (%5 строки; 95 % интервал от %6 до %7) — %8"),
        {series_name(change.series), change.first_date, change.last_date, signed_fixed(c.logmar, 2),
         signed_fixed(c.logmar / 0.1, 1), signed_fixed(c.low_logmar, 2),
         signed_fixed(c.high_logmar, 2),
         language::translate("progress", VERDICTS[static_cast<int>(c.verdict)])});
}

ProgressWords app_progress_words(const std::vector<SeriesChange>& changes) {
    ProgressWords words;
    words.title = language::translate("progress", "Динамика остроты зрения");
    words.axis = language::translate("progress", "Острота зрения");
    // Each series' name goes at the index of its enum value.
    for (const ProgressSeries series : PROGRESS_SERIES)
        words.series[static_cast<std::size_t>(series)] = series_name(series);
    words.precise_mark = language::translate("progress", "точный тест");
    words.bisection_mark = language::translate("progress", "проверка зрения");
    words.old_results = language::translate("progress", "итог до CSV-файлов");
    words.trend = language::translate("progress", "тренд, 95 %");
    words.trend_note = language::translate(
        "progress", "Тренд — оценка по всем ответам последних тестов (до 20, от 5) с её 95 % "
                    "интервалом, с поправкой на колебания остроты от теста к тесту.");
    words.old_results_note = language::translate(
        "progress", "Серые ромбы — итоги проверок из talvena.rtr, сделанных до файлов CSV; в "
                    "тренд они не входят.");
    words.grouped = language::translate(
        "progress", "Тестов больше, чем места: каждая отметка — все тесты одного интервала "
                    "сетки, оценка по их ответам.");
    words.no_tests = language::translate("progress", "Тестов зрения пока нет");
    // Each change keeps its series next to its text.
    for (const SeriesChange& change : changes)
        words.changes.emplace_back(change.series, app_change_text(change));
    return words;
}

// One name per date, taken from date_text.
std::string app_report_file_name(const ResultsStamp& today) {
    return "talvena-report-" + date_text(today) + ".pdf";
}

report::ReportDocument app_progress_report(const ProgressData& data, const report::Figure& figure,
                                           const std::vector<SeriesChange>& changes,
                                           const ResultsStamp& today) {
    report::ReportDocument document;
    document.title =
        language::fill_in(language::translate("progress", "Динамика остроты зрения: отчёт от %1"),
                          {date_text(today)});
    document.author = "talvena";
    document.figure = figure;
    for (const SeriesChange& change : changes)
        document.paragraphs.push_back(app_change_text(change));
    // Without changes, a single paragraph says why none can be given.
    if (changes.empty())
        document.paragraphs.push_back(language::translate(
            "progress", "Для сравнения первых тестов с последними нужно не менее "
                        "двух тестов одного глаза."));
    document.paragraphs.push_back(language::translate(
        "progress",
        "Изменение — последние тесты (до 20) против первых (до 20) того же глаза, в logMAR: "
        "меньше — лучше, 0.1 logMAR — одна строка таблицы. Изменение названо, только когда "
        "его 95 % интервал не содержит нуля."));
    document.table_header = {language::translate("progress", "Дата"),
                             language::translate("progress", "Глаз"),
                             language::translate("progress", "Тест"),
                             language::translate("progress", "Острота"),
                             language::translate("progress", "95 % интервал"),
                             language::translate("progress", "logMAR"),
                             language::translate("progress", "Ответов"),
                             language::translate("progress", "Расстояние, см"),
                             language::translate("progress", "Экран")};
    // Rows keep their chart x only for sorting; the cells are moved into the document afterwards.
    struct Row {
        double x;
        std::vector<std::string> cells;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < data.tests.size(); ++i) {
        const ProgressTest& test = data.tests[i];
        // Relies on data.lines following data.tests index by index.
        const TestsLine& line = *data.lines[i];
        // Only precise rows name an eye; bisection rows show a dash in that column.
        const bool precise = line.procedure == TestProcedure::precise;
        rows.push_back({test.x,
                        {date_text(line.started) + " " + time_text(line.started),
                         precise ? series_name(test.series) : "—",
                         precise ? language::translate("progress", "точный тест")
                                 : language::translate("progress", "проверка зрения"),
                         acuity_text(line.estimate.acuity()), interval_text(line.estimate),
                         app_csv_fixed(line.estimate.logmar, 2),
                         std::to_string(line.estimate.answers), app_csv_fixed(line.distance_cm, 0),
                         screen_text(line.diagonal_in, line.nx, line.ny)}});
    }
    // Old records have only a final acuity: interval and answers stay empty, the screen has no
    // diagonal, and logMAR is -log10 of the acuity, 0.5 giving 0.30; an acuity of 0 or less leaves
    // it blank.
    for (std::size_t i = 0; i < data.old_records.size(); ++i) {
        const ResultsEntry& record = *data.old_records[i];
        rows.push_back({data.old_results[i].x,
                        {date_text(record.stamp) + " " + time_text(record.stamp), "—",
                         language::translate("progress", "проверка зрения (только итог)"),
                         acuity_text(record.acuity), "",
                         record.acuity > 0.0f
                             ? app_csv_fixed(-std::log10(static_cast<double>(record.acuity)), 2)
                             : "",
                         "", app_csv_fixed(record.distance_cm, 0),
                         screen_text(0.0f, record.screen_nx, record.screen_ny)}});
    }
    // A stable sort on x merges both kinds; at equal x the tests' rows stay before the old
    // records'.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.x < b.x; });
    for (Row& row : rows)
        document.table_rows.push_back(std::move(row.cells));
    // Two closing paragraphs follow the table.
    document.closing = {
        language::translate(
            "progress",
            "talvena тренирует и измеряет, но не ставит диагнозов; результат зависит и от "
            "заданных расстояния и экрана, от света, усталости и очков."),
        language::translate(
            "progress",
            "Обратитесь к окулисту, если снижение повторяется в нескольких проверках, если один "
            "глаз заметно хуже другого или если зрение изменилось внезапно.")};
    return document;
}

void app_show_progress() {
    app_plot_select_window(WINDOW, 0);
    // The window is cleared before reading, so nothing of the earlier picture stays under the
    // figure.
    gw_clear_screen(GW_CLEAR_WINDOW);
    const ProgressHistory history = app_read_progress_history(app_data_folder());
    const std::optional<AppPlottingFrame> paper = app_plotting_frame(WINDOW);
    // The frame's width in pixels: 960 pixels across gives 960 * 166 / 240 = 664; without a
    // plotting paper it is infinite.
    const float frame_pixels = paper ? paper->pixels_across * FRAME_PAPER_WIDTH / PLOT_PAPER_WIDTH
                                     : std::numeric_limits<float>::infinity();
    const ProgressData data = app_progress_data(history, frame_pixels, app_results_stamp_now());
    const std::vector<SeriesChange> changes = app_progress_changes(data.tests);
    // Filled by app_progress_figure with the counts the trace reports.
    ProgressFigureFacts facts;
    const report::Figure figure = app_progress_figure(data.tests, data.old_results, data.axis,
                                                      app_progress_words(changes), &facts);
    app_draw_figure(WINDOW, figure);
    // The prompt is drawn after the figure, so it lies over it.
    draw_prompt();

    // Lines that could not be read come first, so that the status bar never cuts them off.
    std::string status = trouble_text(history);
    // Each change follows the troubles, joined with "; ".
    for (const SeriesChange& change : changes)
        append_part(status, app_change_text(change));
    // The no-tests note appears only when there are neither tests nor old results.
    if (data.tests.empty() && data.old_results.empty())
        append_part(status, language::translate("progress", "Тестов зрения пока нет"));
    gw_set_status_message(status.c_str());

    // Counts skipped lines of the tests and trials files only; the results file's stop is not
    // counted here.
    const int32_t unreadable =
        history.tests_file.reading.unreadable + history.trials_file.reading.unreadable;
    rt_trace_event("progress", {{"tests", facts.tests},
                                {"unreadable", unreadable},
                                {"marks", facts.marks},
                                {"old", facts.old_results}});
    for (const SeriesChange& change : changes) {
        const ProgressChange& c = change.change;
        rt_trace_event("change", {{"eye", app_progress_series_word(change.series)},
                                  {"first", change.first_date},
                                  {"last", change.last_date},
                                  {"logmar", app_csv_fixed(c.logmar, 3)},
                                  {"low", app_csv_fixed(c.low_logmar, 3)},
                                  {"high", app_csv_fixed(c.high_logmar, 3)},
                                  {"verdict", verdict_word(c.verdict)}});
    }

    // The menu item and the report key exist only while the loop below runs; both are removed
    // before the view returns.
    gw_append_menu_item(REPORT_MENU, GW_MENU_ENABLED,
                        language::translate("progress", "Сохранить_отчёт").c_str(),
                        report_menu_command);
    app_take_report_key(true);
    // Each false return is a report request and saves the report again; a click ends the loop.
    while (!app_wait_for_click_or_report())
        save_report(data, changes);
    app_take_report_key(false);
    gw_delete_menu_item(REPORT_MENU, 0);
    gw_clear_status_message();
    // Unit WINDOW is selected again and given the focus as the view ends.
    app_plot_select_window(WINDOW, WINDOW);
}
