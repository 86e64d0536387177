// The precise vision test: the eye question, rings of any size placed by the course
// (acuity/precise_course.h), the result and its line in talvena-tests.csv.
#include "app/vision/precise_session.h"

#include "app/acuity/acuity_course.h"
#include "app/acuity/precise_course.h"
#include "app/acuity/ring_size.h"
#include "app/acuity/showable_levels.h"
#include "app/history/csv_file.h"
#include "app/history/results_file.h"
#include "app/history/tests_file.h"
#include "app/history/trials_file.h"
#include "app/viewing/geometry_status.h"
#include "app/viewing/viewing_parameters.h"
#include "app/vision/estimate_text.h"
#include "app/vision/eye_question.h"
#include "app/vision/landolt_ring.h"
#include "app/vision/ring_trial.h"
#include "app/window/control_hints.h"
#include "app/window/interaction_state.h"
#include "app/window/rgb_colors.h"
#include "app/window/screen_text.h"
#include "app/window/side_drawn.h"
#include "app/window/status_line.h"
#include "framework/graphics/gw_graphics.h"
#include "framework/process/error_reports.h"
#include "framework/process/program_state.h"
#include "framework/program/window_system_hooks.h"
#include "platform/language/catalogue.h"
#include "runtime/beep.h"
#include "runtime/clock.h"
#include "runtime/trace.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Unanswered rings in a row, after the first answer, that end the test: the user has left.
constexpr int32_t MISSES_TO_END = 5;

// The font and placing of the result screen's two smaller lines: the eye with its interval at
// INTERVAL_Y, then logMAR 60 pixels lower, both starting at LINE_X.
constexpr std::string_view LINE_FONT = "t'Times New Roman Cyr'h28w12ib";
constexpr int32_t LINE_X = 60;
constexpr int32_t INTERVAL_Y = 360;
constexpr int32_t LOGMAR_Y = 420;

// Three decimals, the form in which each ring's acuity is handed to app_show_ring for the trace's
// ring event.
std::string three_decimals(double acuity) {
    return app_csv_fixed(acuity, 3);
}

// Two decimals, for the limit on the result screen, the status bar and the result's trace.
std::string two_decimals(double value) {
    return app_csv_fixed(value, 2);
}

// Which way the test ended.
enum class PreciseEnd { finished, aborted, left };

// The test under way: its course, its rings for the trials file and its misses in a row.
class PreciseSession {
public:
    // The trial log is stamped here, and that stamp later becomes the finished test's start in its
    // tests-file line; smallest_acuity, the best showable acuity, goes only to the course's
    // constructor.
    PreciseSession(TestedEye eye, double smallest_acuity, int16_t width, int16_t height)
        : m_eye(eye), m_course(smallest_acuity), m_width(width),
          m_height(height), m_log{app_results_stamp_now(), std::string(TRIALS_VISION_PRECISE), {}} {
    }

    PreciseEnd run();
    const PreciseCourse& course() const { return m_course; }
    const TrialLog& log() const { return m_log; }

private:
    // counted: the ring was answered; missed: no answer came (either counted in m_misses or
    // repeated); aborted: both buttons were latched.
    enum class RingEnd { counted, missed, aborted };
    RingEnd show_ring();
    void log_ring(double acuity, const LandoltRingDrawn& ring, double gap, RingVerdict verdict,
                  std::optional<double> answer_s);
    void show_progress() const;
    RingGeometry geometry() const;

    TestedEye m_eye;
    PreciseCourse m_course;
    int16_t m_width;
    int16_t m_height;
    TrialLog m_log;
    // Unanswered rings since the last answer; every answer resets it to 0, and it is never raised
    // before the first answer.
    int32_t m_misses = 0;
};

// Ring after ring until the course has its answers, five rings in a row go unanswered, or both
// buttons end it. A second of white follows every ring but the last.
PreciseEnd PreciseSession::run() {
    // The checks run in this order: an abort wins over everything, then a finished course, then
    // five misses. The pause runs only when the loop goes on, which is why no white second follows
    // the last ring.
    for (;;) {
        // The status bar counts the answer about to be given, not the answers already given.
        show_progress();
        const RingEnd end = show_ring();
        if (end == RingEnd::aborted)
            return PreciseEnd::aborted;
        if (m_course.finished())
            return PreciseEnd::finished;
        if (m_misses >= MISSES_TO_END)
            return PreciseEnd::left;
        if (!app_pause_after_ring(geometry()))
            return PreciseEnd::aborted;
    }
}

// Drawn, beeped, answered (or not) and judged; the course hears only of answers. Until the
// first answer an unanswered ring is not counted at all and comes again: the user may still be
// on the way from the keyboard to the chair.
PreciseSession::RingEnd PreciseSession::show_ring() {
    // The viewing parameters are read afresh for every ring.
    const ViewingParameters& viewing = app_viewing_parameters();
    // The course picks each ring's acuity. gap is the ideal gap in pixels, kept for the trials
    // file next to the gap as drawn that the ring carries.
    const double acuity = m_course.next_acuity();
    const auto v = static_cast<float>(acuity);
    const double gap = app_ring_gap_pixels(v, viewing.distance_cm, viewing.diagonal_in,
                                           viewing.screen_nx, viewing.screen_ny);
    const RingShown shown = app_show_ring(v, three_decimals(acuity), geometry());
    const LandoltRingDrawn& ring = shown.ring;
    // An abort ends the ring without any trace of an answer or a trials-file row.
    if (shown.end == WaitEnd::aborted)
        return RingEnd::aborted;
    if (shown.end == WaitEnd::answered) {
        // For an answered ring, the answer is traced with its input, logged with its time in
        // seconds (1 234 567 µs gives 1.234567 s), told to the course, and the miss count is
        // cleared.
        const RingVerdict verdict = shown.correct ? RingVerdict::correct : RingVerdict::wrong;
        app_trace_ring_answer(app_ring_verdict_name(verdict), shown.elapsed_us, true);
        log_ring(acuity, ring, gap, verdict, static_cast<double>(shown.elapsed_us) / 1e6);
        m_course.tell(acuity, shown.correct);
        m_misses = 0;
        // Both buttons latched during the answer still end the test, but only after the answer has
        // been logged and told; in that case no tone sounds.
        if (app_both_buttons())
            return RingEnd::aborted;
        app_answer_tone(shown.correct);
        return RingEnd::counted;
    }
    // For an unanswered ring before any answer, the verdict is repeat, the course is not told, and
    // nothing is counted. After the first answer the verdict is none, and the ring counts as a
    // miss.
    const RingVerdict verdict = m_course.answers() == 0 ? RingVerdict::repeat : RingVerdict::none;
    app_trace_ring_answer(app_ring_verdict_name(verdict), shown.elapsed_us);
    log_ring(acuity, ring, gap, verdict, std::nullopt);
    if (verdict == RingVerdict::repeat)
        return RingEnd::missed;
    // Only misses after the first answer move the count toward MISSES_TO_END.
    ++m_misses;
    if (app_both_buttons())
        return RingEnd::aborted;
    // A short low beep marks a ring that went unanswered after the first answer.
    rt_beep(400, 50);
    return RingEnd::missed;
}

// Distance and screen come from the current viewing parameters; the window size is the one fixed
// at construction.
RingGeometry PreciseSession::geometry() const {
    const ViewingParameters& viewing = app_viewing_parameters();
    return {viewing.distance_cm, viewing.diagonal_in, m_width, m_height,
            viewing.screen_nx,   viewing.screen_ny};
}

void PreciseSession::log_ring(double acuity, const LandoltRingDrawn& ring, double gap,
                              RingVerdict verdict, std::optional<double> answer_s) {
    Trial trial;
    // Numbers run from 1 in the order the rings were shown, repeats and misses included, so they
    // can exceed the course's answer count.
    trial.number = static_cast<int32_t>(m_log.trials.size()) + 1;
    trial.level = static_cast<float>(acuity);
    trial.side = ring.side;
    trial.tilt = ring.tilt;
    trial.gap_px = gap;
    trial.gap_drawn_px = ring.gap_drawn_px;
    trial.verdict = app_ring_verdict_name(verdict);
    // answer_s stays empty for repeat and none rings.
    trial.answer_s = answer_s;
    m_log.trials.push_back(std::move(trial));
}

// "Точный тест. Правый глаз: ответ 12 из 40." and what the buttons and Escape do.
void PreciseSession::show_progress() const {
    // %1 is the eye, %2 is answers() + 1 and %3 is the model's total answer count.
    app_show_status(app_join_sentences(
        language::fill_in(language::translate("status bar", "Точный тест. %1: ответ %2 из %3."),
                          {app_eye_text(m_eye), std::to_string(m_course.answers() + 1),
                           std::to_string(PRECISE_MODEL.answers)}),
        app_vision_test_controls_text()));
}

// Shown only after five misses in a row, once the trials have been saved as unfinished; no
// tests-file line is written for such a test.
void report_left() {
    framework::show_message(
        framework::MessageIcon::information, framework::program_title(),
        language::translate("precise test",
                            "Точный тест прерван: пять колец подряд остались без ответа. "
                            "Результат не записан."));
}

// The acuity in large blue type on a white screen; a limit of the screen or of 0.1's ring below
// the caption; the interval with the eye, and logMAR, in the estimate's smaller type.
void show_result(const PreciseResult& result, TestedEye eye) {
    // Built once on the first call: the caption's source text, its translation, the caption format
    // and the F4.2 format for the large value.
    static constexpr const char* RUSSIAN = TRANSLATABLE("vision test", "Острота зрения");
    static const std::string shown = language::translate("vision test", RUSSIAN);
    static const RtFormat caption(app_quoted_text("vision test", RUSSIAN));
    static const RtFormat value("(F4.2)");
    const AcuityEstimate& estimate = result.estimate;
    const ViewingParameters& viewing = app_viewing_parameters();
    gw_set_color_rgb(RGB_WHITE);
    // The whole screen, not only the window, is cleared to white.
    gw_rectangle(GW_FILLED, 0, 0, viewing.screen_nx - 1, viewing.screen_ny - 1);
    gw_set_color_rgb(RGB_BLUE);
    app_select_font(APP_TEXT_FONT);
    app_draw_text(200, 250, caption, {}, app_shown_length(RUSSIAN, shown, 14));
    app_select_font(APP_NUMBER_FONT);
    // At the screen's limit the large number is the limit acuity, not the estimate, and a "не
    // менее" line under the caption says so. Below the range the estimate is shown with "менее
    // 0.1".
    const double big = result.at_limit ? result.limit_acuity : estimate.acuity();
    app_draw_text(500, 185, value, {static_cast<float>(big)}, 4);
    app_select_font(APP_TEXT_FONT);
    if (result.at_limit)
        app_draw_utf8_text(200, 300,
                           language::fill_in(language::translate("precise test", "не менее %1"),
                                             {two_decimals(result.limit_acuity)}));
    else if (result.below_range)
        app_draw_utf8_text(200, 300, language::translate("precise test", "менее 0.1"));
    app_select_font(LINE_FONT);
    // The eye with the estimate's interval, then the logMAR line, both in LINE_FONT, and finally
    // the prompt to click.
    app_draw_utf8_text(
        LINE_X, INTERVAL_Y,
        language::fill_in(language::translate("precise test", "%1: 95 % интервал %2"),
                          {app_eye_text(eye), app_estimate_acuity_interval(estimate)}));
    app_draw_utf8_text(LINE_X, LOGMAR_Y, app_estimate_logmar_line(estimate));
    app_draw_click_prompt();
}

void trace_result(const PreciseResult& result, TestedEye eye) {
    const AcuityEstimate& estimate = result.estimate;
    // limit is traced as 1 or 0; acuity, low and high with two decimals, logMAR with three.
    rt_trace_event("precise-result", {{"acuity", two_decimals(estimate.acuity())},
                                      {"logmar", app_csv_fixed(estimate.logmar, 3)},
                                      {"low", two_decimals(estimate.acuity_low())},
                                      {"high", two_decimals(estimate.acuity_high())},
                                      {"eye", app_tested_eye_name(eye)},
                                      {"limit", result.at_limit ? 1 : 0},
                                      {"answers", estimate.answers}});
}

// "Правый глаз: 0.83 (0.71–0.97), logMAR 0.08 (0.01–0.15)"
std::string result_status(const PreciseResult& result, TestedEye eye) {
    std::string text = app_eye_text(eye) + ": " + app_estimate_status_text(result.estimate);
    // At the limit the sentence about the screen's limit is put in front of the eye and the
    // estimate, so the status bar leads with the bound.
    if (result.at_limit)
        text = language::fill_in(language::translate("status bar", "Острота не менее %1"),
                                 {two_decimals(result.limit_acuity)}) +
               language::translate("status bar",
                                   ": выше этот экран с такого расстояния не показывает. ") +
               text;
    return text;
}

} // namespace

void app_run_precise_test(int16_t width, int16_t height) {
    const ViewingParameters& viewing = app_viewing_parameters();
    const double smallest = app_best_showable_acuity(viewing.distance_cm, viewing.diagonal_in,
                                                     viewing.screen_nx, viewing.screen_ny);
    // If even 0.1 cannot be shown, a box names the distance from which rings can be shown, and
    // neither the eye question nor the test begins.
    if (smallest < 0.1) {
        app_report_nothing_showable(viewing.distance_cm, viewing.diagonal_in, viewing.screen_nx,
                                    viewing.screen_ny);
        return;
    }
    // Made before the test, so that the status bar can return to it on every way out.
    const std::string geometry =
        app_geometry_status_text(viewing.distance_cm, viewing.diagonal_in, width, height,
                                 viewing.screen_nx, viewing.screen_ny);
    const std::optional<TestedEye> eye = app_ask_eye();
    // Cancelling the eye question clears only the click flag.
    if (!eye) {
        app_put(mouse_clicked, 0);
        return;
    }
    // The buttons and the click are cleared so that no press from before the test is taken as an
    // answer to the first ring.
    app_put(mouse_buttons, 0);
    app_put(mouse_clicked, 0);
    PreciseSession session(*eye, smallest, width, height);
    // The duration counts from here, after the eye question, to just before the tests-file line is
    // saved.
    const double started_s = rt_clock_seconds();
    const PreciseEnd end = session.run();
    // Once no ring is up, the scripted user is told no side and no acuity.
    app_tell_side_drawn(0);
    app_tell_ring_acuity(0.0);
    // If the test was aborted or the user left, the trials are saved flagged unfinished, and there
    // is no result, result screen or tests-file line.
    if (end != PreciseEnd::finished) {
        if (end == PreciseEnd::aborted)
            app_end_aborted_test("precise-test");
        app_save_trials(session.log(), false);
        if (end == PreciseEnd::left)
            report_left();
        app_show_status(geometry);
        return;
    }
    // The result is asked of the course only once it has finished.
    const PreciseResult result = session.course().result();
    app_save_trials(session.log(), true);
    FinishedVisionTest line;
    line.started = session.log().started;
    // The line's result is the estimate even at the limit, with limit set to flag it; only the
    // screen shows the limit value in its place.
    line.result = static_cast<float>(result.estimate.acuity());
    line.limit = result.at_limit;
    line.estimate = result.estimate;
    line.duration_s = rt_clock_seconds() - started_s;
    line.distance_cm = viewing.distance_cm;
    line.diagonal_in = viewing.diagonal_in;
    line.nx = viewing.screen_nx;
    line.ny = viewing.screen_ny;
    line.procedure = TestProcedure::precise;
    line.eye = *eye;
    // The line is written before the result appears, but a failure to write it is reported only
    // after the screen and the status bar show the result.
    const AppendOutcome saved = app_save_finished_test(line);
    show_result(result, *eye);
    trace_result(result, *eye);
    app_show_status(result_status(result, *eye));
    // The line is the test's only record: one that cannot be written is said in a box.
    app_report_record_failure(saved, TESTS_FILE_NAME);
    // The result stays until a click, then the status bar goes back to the geometry.
    app_wait_for_click();
    app_show_status(geometry);
}
