// The training's scoring as plain logic: each image judged from the side the user named, the
// counts, the mean answer time, the push-ups owed, and the plural rule of the counted words. No
// drawing, clock, window or file: the training tells it each answer, tests tell it tables.
#pragma once

#include <cstdint>

// How one image was answered.
enum class ImageVerdict { correct, wrong, none };

// The verdict's name in the trace and the trials file: "correct", "wrong", "none".
const char* app_image_verdict_name(ImageVerdict verdict);

// The verdict of a click naming `named_side` on an image whose figure is on `figure_side`
// (-1 left, +1 right; a click that names no side, 0, is wrong).
ImageVerdict app_judge_image(int32_t figure_side, int32_t named_side);

// What one training counted. Times are single-precision seconds, as the record keeps them.
struct TrainingTally {
    int32_t correct = 0;
    int32_t wrong = 0;
    int32_t unanswered = 0;
    float total_time = 0.0f; // the answer times of the answered images only

    // Counts one image; an unanswered image adds nothing to the total time.
    void count(ImageVerdict verdict, float answer_seconds);
};

struct TrainingScore {
    float mean_time = 0.0f;
    int32_t pushups = 0;
};

// The mean over the answered images, 0 when none was answered; push-ups: two for every wrong
// answer and one for every unanswered image, and when the mean is above 1 s, a quarter of the
// excess time summed over the correct answers on top, the sum truncated towards zero.
TrainingScore app_score_training(const TrainingTally& tally);

// The form a counted Russian word takes after n: d = n mod 10, except that 11..20 count as 5;
// d = 1 singular, 2..4 paucal, anything else plural.
enum class PluralForm { singular, paucal, plural };
PluralForm app_plural_form(int32_t n);
