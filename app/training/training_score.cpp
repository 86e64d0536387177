// The training's scoring and the plural rule of the summary's words.
#include "app/training/training_score.h"

#include <cmath>

namespace {

// Above this mean every correct answer adds its excess time to the penalty.
constexpr float SLOW_MEAN_SECONDS = 1.0f;
// Seconds of summed excess time that make one push-up.
constexpr float EXCESS_SECONDS_PER_PUSHUP = 4.0f;

} // namespace

const char* app_image_verdict_name(ImageVerdict verdict) {
    switch (verdict) {
    case ImageVerdict::correct:
        return "correct";
    case ImageVerdict::wrong:
        return "wrong";
    case ImageVerdict::none:
        break;
    }
    return "none";
}

ImageVerdict app_judge_image(int32_t figure_side, int32_t named_side) {
    return named_side != 0 && named_side == figure_side ? ImageVerdict::correct
                                                        : ImageVerdict::wrong;
}

void TrainingTally::count(ImageVerdict verdict, float answer_seconds) {
    switch (verdict) {
    case ImageVerdict::correct:
        ++correct;
        break;
    case ImageVerdict::wrong:
        ++wrong;
        break;
    case ImageVerdict::none:
        ++unanswered;
        return;
    }
    total_time += answer_seconds;
}

// With no answered image the mean would be 0 / 0; it is shown and recorded as 0 instead, which
// also adds no penalty for slowness. The penalty is worked out in single precision, as the
// counts and times are kept: trunc(correct × (mean - 1) / 4 + push-ups).
TrainingScore app_score_training(const TrainingTally& tally) {
    TrainingScore score;
    const int32_t answered = tally.correct + tally.wrong;
    if (answered > 0)
        score.mean_time = tally.total_time / static_cast<float>(answered);
    score.pushups = 2 * tally.wrong + tally.unanswered;
    if (score.mean_time > SLOW_MEAN_SECONDS) {
        const float owed = static_cast<float>(tally.correct) * (score.mean_time - 1.0f) /
                               EXCESS_SECONDS_PER_PUSHUP +
                           static_cast<float>(score.pushups);
        score.pushups = static_cast<int32_t>(std::trunc(owed));
    }
    return score;
}

PluralForm app_plural_form(int32_t n) {
    int32_t d = n % 10;
    if (n > 10 && n < 21)
        d = 5;
    if (d == 1)
        return PluralForm::singular;
    if (d >= 2 && d <= 4)
        return PluralForm::paucal;
    return PluralForm::plural;
}
