// The estimate's texts. An interval open on one side is said as the bound that is known ("не
// менее 0.71"), in place of the estimate: there the estimate is the end of the range searched,
// not something the answers measured.
#include "app/vision/estimate_text.h"

#include "platform/language/catalogue.h"

#include <cstdio>

namespace {

// Without a sign on a value that rounds to zero.
std::string two_decimals(double value) {
    if (value > -0.005 && value < 0.005)
        value = 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Which ends of the interval the answers bound.
enum class Bounded { both, worse_end, better_end, neither };

Bounded bounded(const AcuityEstimate& estimate) {
    if (estimate.open_low && estimate.open_high)
        return Bounded::neither;
    if (estimate.open_low)
        return Bounded::worse_end;
    if (estimate.open_high)
        return Bounded::better_end;
    return Bounded::both;
}

// The interval from `better` to `worse` in the order the scale reads: for acuity the worse end
// first, for logMAR (where lower is better) the better end first.
std::string range_text(double worse, double better, bool higher_is_better) {
    return higher_is_better ? two_decimals(worse) + "–" + two_decimals(better)
                            : two_decimals(better) + "–" + two_decimals(worse);
}

std::string acuity_range(const AcuityEstimate& estimate) {
    return range_text(estimate.acuity_low(), estimate.acuity_high(), true);
}

std::string logmar_range(const AcuityEstimate& estimate) {
    return range_text(estimate.high_logmar, estimate.low_logmar, false);
}

// "не менее 0.71" or "не более 0.97" for acuity; for logMAR the other way round, a better
// acuity being a lower logMAR. Only for an interval bounded on one side.
std::string bound_text(const AcuityEstimate& estimate, bool acuity) {
    const bool worse_end = bounded(estimate) == Bounded::worse_end;
    const bool at_least = worse_end == acuity;
    const double value = acuity ? (worse_end ? estimate.acuity_low() : estimate.acuity_high())
                                : (worse_end ? estimate.high_logmar : estimate.low_logmar);
    return language::fill_in(at_least ? language::translate("vision test", "не менее %1")
                                      : language::translate("vision test", "не более %1"),
                             {two_decimals(value)});
}

// The status text's template for a count of answers: "ответу" after 1, 21, ... but not 11;
// "ответам" else.
std::string status_template(int32_t n) {
    if (n % 10 == 1 && n % 100 != 11)
        return language::translate("status bar", "Оценка по %1 ответу: %2, logMAR %3");
    return language::translate("status bar", "Оценка по %1 ответам: %2, logMAR %3");
}

} // namespace

std::string app_estimate_acuity_line(const AcuityEstimate& estimate) {
    switch (bounded(estimate)) {
    case Bounded::both:
        return language::fill_in(
            language::translate("vision test", "Оценка по всем ответам: %1, 95 % интервал %2"),
            {two_decimals(estimate.acuity()), acuity_range(estimate)});
    case Bounded::neither:
        return language::translate("vision test", "Оценка по всем ответам: не определена");
    default:
        return language::fill_in(
            language::translate("vision test", "Оценка по всем ответам: %1 (с вероятностью 95 %)"),
            {bound_text(estimate, true)});
    }
}

std::string app_estimate_logmar_line(const AcuityEstimate& estimate) {
    switch (bounded(estimate)) {
    case Bounded::both:
        return language::fill_in(language::translate("vision test", "logMAR %1, 95 % интервал %2"),
                                 {two_decimals(estimate.logmar), logmar_range(estimate)});
    case Bounded::neither:
        return language::translate("vision test", "logMAR не определён");
    default:
        return language::fill_in(
            language::translate("vision test", "logMAR %1 (с вероятностью 95 %)"),
            {bound_text(estimate, false)});
    }
}

std::string app_estimate_status_text(const AcuityEstimate& estimate) {
    std::string acuity;
    std::string logmar;
    switch (bounded(estimate)) {
    case Bounded::both:
        acuity = two_decimals(estimate.acuity()) + " (" + acuity_range(estimate) + ")";
        logmar = two_decimals(estimate.logmar) + " (" + logmar_range(estimate) + ")";
        break;
    case Bounded::neither:
        acuity = language::translate("vision test", "не определена");
        logmar = language::translate("vision test", "не определён");
        break;
    default:
        acuity = bound_text(estimate, true);
        logmar = bound_text(estimate, false);
        break;
    }
    return language::fill_in(status_template(estimate.answers),
                             {std::to_string(estimate.answers), acuity, logmar});
}

std::string app_estimate_acuity_interval(const AcuityEstimate& estimate) {
    switch (bounded(estimate)) {
    case Bounded::both:
        return acuity_range(estimate);
    case Bounded::neither:
        return language::translate("vision test", "не определена");
    default:
        return bound_text(estimate, true);
    }
}
