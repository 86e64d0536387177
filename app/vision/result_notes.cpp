// The result screen's lines under the result.
#include "app/vision/result_notes.h"

#include "app/acuity/result_check.h"
#include "app/vision/estimate_text.h"
#include "app/window/rgb_colors.h"
#include "app/window/screen_text.h"
#include "framework/graphics/gw_graphics.h"
#include "platform/language/catalogue.h"
#include "runtime/trace.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// The band lies between the result's texts (the caption and the large value end above 310, the
// "не менее" line of a limit at 338) and the prompt at 550. The last ring is centred in the
// window and may be larger than the window: whatever of it falls into the band is painted over,
// so that no line is ever drawn across it.
constexpr int32_t BAND_TOP = 341;
constexpr int32_t BAND_BOTTOM = 545;
constexpr int32_t LEFT = 60;

constexpr std::string_view ESTIMATE_FONT = "t'Times New Roman Cyr'h28w12ib";
constexpr int32_t ESTIMATE_ACUITY_Y = 346;
constexpr int32_t ESTIMATE_LOGMAR_Y = 378;

constexpr std::string_view WORDS_FONT = "t'Times New Roman Cyr'h22w9i";
constexpr int32_t WORDS_Y = 418;
constexpr int32_t CHECK_Y = 474;
constexpr int32_t WORDS_LINE_STEP = 24;

void draw_two_lines(int32_t y, const char* first, const char* second) {
    app_draw_utf8_text(LEFT, y, language::translate("vision test", first));
    app_draw_utf8_text(LEFT, y + WORDS_LINE_STEP, language::translate("vision test", second));
}

void draw_check_request(float distance_cm) {
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.0f", static_cast<double>(distance_cm));
    gw_set_color_rgb(RGB_RED);
    app_draw_utf8_text(
        LEFT, CHECK_Y,
        language::fill_in(language::translate("vision test", "Проверьте расстояние до экрана "
                                                             "(задано %1 см) и ответы: жмите "
                                                             "кнопку"),
                          {distance}));
    app_draw_utf8_text(LEFT, CHECK_Y + WORDS_LINE_STEP,
                       language::translate("vision test", "той стороны, где разрыв кольца (слева — "
                                                          "левую), и пройдите проверку снова."));
}

} // namespace

double app_answering_seconds(const TrialLog& log) {
    double seconds = 0.0;
    for (const Trial& trial : log.trials)
        if (trial.answer_s)
            seconds += *trial.answer_s;
    return seconds;
}

void app_draw_result_notes(const AcuityEstimate& estimate, const ResultNotes& notes,
                           int16_t width) {
    gw_set_color_rgb(RGB_WHITE);
    gw_rectangle(GW_FILLED, 0, BAND_TOP, width - 1, BAND_BOTTOM);

    app_select_font(ESTIMATE_FONT);
    gw_set_color_rgb(RGB_BLUE);
    app_draw_utf8_text(LEFT, ESTIMATE_ACUITY_Y, app_estimate_acuity_line(estimate));
    app_draw_utf8_text(LEFT, ESTIMATE_LOGMAR_Y, app_estimate_logmar_line(estimate));

    app_select_font(WORDS_FONT);
    gw_set_color_rgb(RGB_BLACK);
    draw_two_lines(WORDS_Y,
                   TRANSLATABLE("vision test", "Острота зрения — лучший пройденный уровень; "
                                               "оценка — расчёт по всем ответам,"),
                   TRANSLATABLE("vision test", "истинная острота в её интервале 95 раз из 100. "
                                               "Норма — 1.0 (logMAR 0.0)."));
    if (app_result_asks_for_check(notes.result, notes.answering_seconds)) {
        draw_check_request(notes.distance_cm);
        rt_trace_event("vision-check", {{"answering", rt_trace_seconds(notes.answering_seconds)}});
    }
}
