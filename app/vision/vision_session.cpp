// The vision test: Landolt rings level by level, the bisection over the acuity table, the
// result and its record.
#include "app/vision/vision_session.h"

#include "app/acuity/acuity_course.h"
#include "app/acuity/acuity_estimate.h"
#include "app/acuity/acuity_levels.h"
#include "app/acuity/showable_levels.h"
#include "app/history/csv_file.h"
#include "app/history/results_file.h"
#include "app/history/tests_file.h"
#include "app/history/trials_file.h"
#include "app/viewing/geometry_status.h"
#include "app/viewing/viewing_parameters.h"
#include "app/vision/estimate_text.h"
#include "app/vision/landolt_ring.h"
#include "app/vision/result_notes.h"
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
#include "framework/process/status_bar.h"
#include "framework/program/window_system_hooks.h"
#include "platform/language/catalogue.h"
#include "runtime/beep.h"
#include "runtime/clock.h"
#include "runtime/format.h"
#include "runtime/trace.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The bisection over the table's indices, program-wide: put back before and after every test
// that is not aborted.
AcuityBisection bisection;

// The rings of the test under way, for the trials file.
TrialLog* trial_log = nullptr;

void log_ring(float v, const LandoltRingDrawn& ring, double gap, std::string_view verdict,
              std::optional<double> answer_s) {
    if (!trial_log)
        return;
    Trial trial;
    trial.number = static_cast<int32_t>(trial_log->trials.size()) + 1;
    trial.level = v;
    trial.side = ring.side;
    trial.tilt = ring.tilt;
    trial.gap_px = gap;
    trial.gap_drawn_px = ring.gap_drawn_px;
    trial.verdict = verdict;
    trial.answer_s = answer_s;
    trial_log->trials.push_back(std::move(trial));
}

// The result in large blue type over whatever the last ring left on the screen. A result that
// is the highest level the screen can show from this distance is a limit, not a measure: a line
// of its own under the caption says the acuity is at least that.
void show_result(float acuity, bool limit) {
    static constexpr const char* RUSSIAN = TRANSLATABLE("vision test", "Острота зрения");
    static const std::string shown = language::translate("vision test", RUSSIAN);
    static const RtFormat caption(app_quoted_text("vision test", RUSSIAN));
    static const RtFormat value("(F4.1)");
    // Translated whole, as a format that keeps its value.
    static constexpr const char* AT_LEAST = TRANSLATABLE("vision test", "('не менее ',F4.2)");
    static const std::string at_least_shown = language::translate("vision test", AT_LEAST);
    static const RtFormat at_least(at_least_shown);
    gw_set_color_rgb(RGB_BLUE);
    app_select_font(APP_TEXT_FONT);
    app_draw_text(200, 250, caption, {}, app_shown_length(RUSSIAN, shown, 14));
    app_select_font(APP_NUMBER_FONT);
    app_draw_text(500, 185, value, {acuity}, 4);
    if (limit) {
        app_select_font(APP_TEXT_FONT);
        app_draw_text(200, 300, at_least, {acuity}, app_shown_length(AT_LEAST, at_least_shown, 13));
    }
    app_draw_click_prompt();
    rt_trace_event("vision-result", {{"V", app_acuity_text(acuity)}, {"limit", limit ? 1 : 0}});
}

// The answers judged correct or wrong, for the estimate: unanswered and uncounted rings say
// nothing of what the user saw.
std::vector<AcuityAnswer> counted_answers(const TrialLog& log) {
    std::vector<AcuityAnswer> answers;
    for (const Trial& trial : log.trials)
        if (trial.level && (trial.verdict == "correct" || trial.verdict == "wrong"))
            answers.push_back({*trial.level, trial.verdict == "correct"});
    return answers;
}

// The estimate and the words on the numbers under the result, and the estimate in the trace.
void show_estimate(const AcuityEstimate& estimate, bool limit, const ResultNotes& notes,
                   int16_t width) {
    app_draw_result_notes(estimate, notes, width);
    rt_trace_event("vision-estimate", {{"acuity", app_csv_fixed(estimate.acuity(), 2)},
                                       {"logmar", app_csv_fixed(estimate.logmar, 3)},
                                       {"low", app_csv_fixed(estimate.acuity_low(), 2)},
                                       {"high", app_csv_fixed(estimate.acuity_high(), 2)},
                                       {"limit", limit ? 1 : 0}});
}

} // namespace

// One ring after another: drawn, answered within two seconds (or not), judged, decided, and
// followed by a second of white. At the very first level the test waits, ring after ring, for
// the user's first answer: such rings are not counted and make no sound.
LevelOutcome app_test_acuity_level(float v, float distance_cm, float diagonal_in, int16_t width,
                                   int16_t height, int32_t nx, int32_t ny, int32_t& passed) {
    const double gap = app_ring_gap_pixels(v, distance_cm, diagonal_in, nx, ny);
    rt_trace_event("level", {{"V", app_acuity_text(v)}, {"gap", rt_trace_seconds(gap)}});
    app_show_status(app_join_sentences(
        app_level_status_text(
            v, app_ring_gap_drawn_pixels(v, distance_cm, diagonal_in, width, height, nx, ny)),
        app_vision_test_controls_text()));
    AcuityLevelCount count(v == app_acuity_level(ACUITY_FIRST_TRIED_INDEX));
    for (;;) {
        const RingShown shown =
            app_show_ring(v, app_acuity_text(v), {distance_cm, diagonal_in, width, height, nx, ny});
        const LandoltRingDrawn& ring = shown.ring;
        const int64_t elapsed = shown.elapsed_us;
        if (shown.end == WaitEnd::aborted)
            return LevelOutcome::aborted;
        const double answer_s = static_cast<double>(elapsed) / 1e6;
        if (shown.end == WaitEnd::answered) {
            const char* verdict = app_ring_verdict_name(
                count.tell(shown.correct ? RingAnswer::correct : RingAnswer::wrong));
            app_trace_ring_answer(verdict, elapsed, true);
            log_ring(v, ring, gap, verdict, answer_s);
            if (app_both_buttons())
                return LevelOutcome::aborted;
            app_answer_tone(shown.correct);
        } else {
            const RingVerdict verdict = count.tell(RingAnswer::none);
            app_trace_ring_answer(app_ring_verdict_name(verdict), elapsed);
            log_ring(v, ring, gap, app_ring_verdict_name(verdict), std::nullopt);
            if (verdict == RingVerdict::none) {
                if (app_both_buttons())
                    return LevelOutcome::aborted;
                rt_beep(400, 50);
            }
        }

        if (const LevelState state = count.state(); state != LevelState::going_on) {
            passed = state == LevelState::passed ? 1 : 0;
            rt_trace_event("level-end", {{"V", app_acuity_text(v)}, {"passed", passed}});
            return passed == 1 ? LevelOutcome::passed : LevelOutcome::failed;
        }

        if (!app_pause_after_ring({distance_cm, diagonal_in, width, height, nx, ny}))
            return LevelOutcome::aborted;
    }
}

// The bisection: a passed level raises the lower bound, a failed one lowers the upper bound,
// until the two are neighbours; the result is the best level passed (0.0 when none was).
void app_run_vision_test(int16_t width, int16_t height) {
    const ViewingParameters& viewing = app_viewing_parameters();
    // The upper bound starts at the lowest level the screen cannot show, so that no such ring is
    // ever drawn; passing the level below it reaches the screen's limit.
    const int32_t first_unshowable = app_first_unshowable_index(
        viewing.distance_cm, viewing.diagonal_in, viewing.screen_nx, viewing.screen_ny);
    if (first_unshowable <= ACUITY_FIRST_TRIED_INDEX) {
        app_report_nothing_showable(viewing.distance_cm, viewing.diagonal_in, viewing.screen_nx,
                                    viewing.screen_ny);
        return;
    }
    TrialLog log{app_results_stamp_now(), "vision", {}};
    trial_log = &log;
    bisection = AcuityBisection(first_unshowable);
    const double started_s = rt_clock_seconds();
    while (!bisection.result()) {
        int32_t passed = 0;
        const LevelOutcome outcome =
            app_test_acuity_level(bisection.level(), viewing.distance_cm, viewing.diagonal_in,
                                  width, height, viewing.screen_nx, viewing.screen_ny, passed);
        if (outcome == LevelOutcome::aborted || app_both_buttons())
            break;
        bisection.tell(passed == 1);
    }
    const std::optional<float> result = bisection.result();
    const bool limit = bisection.result_at_limit();
    trial_log = nullptr;
    app_tell_side_drawn(0);
    app_tell_ring_acuity(0.0);
    std::string status = app_geometry_status_text(viewing.distance_cm, viewing.diagonal_in, width,
                                                  height, viewing.screen_nx, viewing.screen_ny);
    std::string limit_text;
    if (limit) {
        const std::string why =
            first_unshowable == ACUITY_HIGHEST_INDEX
                ? language::translate("status bar", ": это высший уровень проверки. ")
                : language::translate("status bar",
                                      ": выше этот экран с такого расстояния не показывает. ");
        limit_text = language::fill_in(language::translate("status bar", "Острота не менее %1"),
                                       {app_acuity_text(*result)}) +
                     why;
        status = limit_text + status;
    }
    app_show_status(status);
    if (!result) {
        app_end_aborted_test("vision-test");
        app_save_trials(log, false);
        return;
    }
    bisection = AcuityBisection();
    const AppendOutcome record =
        app_append_vision_record({app_results_stamp_now(), viewing.distance_cm, viewing.diagonal_in,
                                  viewing.screen_ny, viewing.screen_nx, *result});
    app_save_trials(log, true);
    const AcuityEstimate estimate = app_estimate_acuity(counted_answers(log));
    app_save_finished_test({log.started, *result, limit, estimate, rt_clock_seconds() - started_s,
                            viewing.distance_cm, viewing.diagonal_in, viewing.screen_nx,
                            viewing.screen_ny});
    show_result(*result, limit);
    show_estimate(estimate, limit, {*result, app_answering_seconds(log), viewing.distance_cm},
                  width);
    app_show_status(app_join_sentences(app_results_folder_note(record),
                                       limit_text + app_estimate_status_text(estimate)));
    app_report_record_failure(record);
    app_wait_for_click();
    app_show_status(status);
}
