// The estimate from all of a test's answers in words: the result screen's two lines and the
// status bar's message. Every text the user sees of the estimate is here. UTF-8.
#pragma once

#include "app/acuity/acuity_estimate.h"

#include <string>

// "Оценка по всем ответам: 0.83, 95 % интервал 0.71–0.97"; with the interval open on the better
// side "Оценка по всем ответам: не менее 0.71 (с вероятностью 95 %)", on the worse side "не более
// 0.97", and "не определена" when it is open on both.
std::string app_estimate_acuity_line(const AcuityEstimate& estimate);

// "logMAR 0.08, 95 % интервал 0.01–0.15"; open on one side "logMAR не более 0.15 (с вероятностью
// 95 %)" (a better acuity is a lower logMAR) or "не менее", open on both "logMAR не определён".
std::string app_estimate_logmar_line(const AcuityEstimate& estimate);

// "Оценка по 52 ответам: 0.83 (0.71–0.97), logMAR 0.08 (0.01–0.15)", or with a bound in place
// of each value and its interval: "Оценка по 52 ответам: не менее 0.71, logMAR не более 0.15".
std::string app_estimate_status_text(const AcuityEstimate& estimate);

// The 95 % interval as acuities: "0.71–0.97"; open on one side its bound, "не менее 0.71" or
// "не более 0.97"; "не определена" when open on both.
std::string app_estimate_acuity_interval(const AcuityEstimate& estimate);
