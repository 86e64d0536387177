// The training's scoring: each image judged, the counts, the mean over the answered images, the
// push-ups owed with and without slowness, and the plural rule for every counted word.
#include "app/training/training_score.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// One image of a training: the figure's side and what the user did (the side named, 0 for a
// click that names none; nullopt for no answer within the time).
struct Image {
    int32_t figure_side;
    std::optional<int32_t> named_side;
    float seconds;
};

struct TrainingCase {
    const char* name;
    std::vector<Image> images;
    TrainingTally tally;
    int32_t pushups;
};

struct ScoreCase {
    const char* name;
    TrainingTally tally;
    float mean_time;
    int32_t pushups;
};

} // namespace

TEST(TrainingScore, MeanOverTheAnsweredImagesAndThePushupsOwed) {
    const ScoreCase CASES[] = {
        // 36 s over 18 answers: 2·3 + 2 = 8, then trunc(15 × 1.0 / 4 + 8) = trunc(11.75).
        {"twenty images, slow", {15, 3, 2, 36.0f}, 2.0f, 11},
        // 1.0 s is not slow: only the errors count.
        {"mean of exactly one second", {10, 2, 1, 12.0f}, 1.0f, 5},
        {"fast and faultless", {20, 0, 0, 10.0f}, 0.5f, 0},
        // Slow but faultless: 4 seconds of summed excess time make one push-up.
        {"slow and faultless", {8, 0, 0, 12.0f}, 1.5f, 1},
        {"just under one push-up", {7, 0, 0, 10.99f}, 10.99f / 7.0f, 0},
        // Unanswered images add nothing to the time and do not count in the mean.
        {"unanswered left out of the mean", {2, 1, 7, 3.0f}, 1.0f, 9},
        // Nothing answered: the mean is 0.00 rather than 0 / 0, and adds no slowness.
        {"all unanswered", {0, 0, 20, 0.0f}, 0.0f, 20},
        {"only wrong answers, slow", {0, 4, 0, 16.0f}, 4.0f, 8},
    };
    for (const ScoreCase& c : CASES) {
        SCOPED_TRACE(c.name);
        const TrainingScore score = app_score_training(c.tally);
        EXPECT_FLOAT_EQ(score.mean_time, c.mean_time);
        EXPECT_EQ(score.pushups, c.pushups);
    }
}

// A training told its images one by one, as the program tells them, ends with the counts and the
// push-ups of its summary.
TEST(TrainingScore, ImagesJudgedAndCountedIntoTheSummary) {
    constexpr int32_t L = -1;
    constexpr int32_t R = +1;
    const TrainingCase CASES[] = {
        {"every side named, fast", {{L, L, 0.5f}, {R, R, 0.7f}, {R, R, 0.3f}}, {3, 0, 0, 1.5f}, 0},
        {"the other side named", {{L, R, 0.5f}, {R, L, 0.5f}, {R, R, 0.5f}}, {1, 2, 0, 1.5f}, 4},
        // A click whose buttons were up again by the time it was read names no side: wrong.
        {"a click naming no side", {{L, 0, 0.4f}, {R, 0, 0.4f}}, {0, 2, 0, 0.8f}, 4},
        // Unanswered images add nothing to the time: the mean stays 2.0 s over the answered two.
        {"unanswered images",
         {{L, std::nullopt, 5.0f}, {R, R, 2.0f}, {L, L, 2.0f}},
         {2, 0, 1, 4.0f},
         1},
        {"nothing answered",
         {{L, std::nullopt, 5.0f}, {R, std::nullopt, 5.0f}},
         {0, 0, 2, 0.0f},
         2},
        // Slow: 3 correct answers at a mean of 3 s owe trunc(3 x 2 / 4) = 1 on top of the errors.
        {"slow", {{L, L, 3.0f}, {R, R, 3.0f}, {L, L, 3.0f}, {R, L, 3.0f}}, {3, 1, 0, 12.0f}, 3},
    };
    for (const TrainingCase& c : CASES) {
        SCOPED_TRACE(c.name);
        TrainingTally tally;
        for (const Image& image : c.images) {
            const ImageVerdict verdict = image.named_side
                                             ? app_judge_image(image.figure_side, *image.named_side)
                                             : ImageVerdict::none;
            tally.count(verdict, image.seconds);
        }
        EXPECT_EQ(tally.correct, c.tally.correct);
        EXPECT_EQ(tally.wrong, c.tally.wrong);
        EXPECT_EQ(tally.unanswered, c.tally.unanswered);
        EXPECT_FLOAT_EQ(tally.total_time, c.tally.total_time);
        EXPECT_EQ(app_score_training(tally).pushups, c.pushups);
    }
}

TEST(TrainingScore, PluralRuleByTheLastDigitWithElevenToTwentyPlural) {
    const struct {
        int32_t n;
        PluralForm form;
    } CASES[] = {
        {0, PluralForm::plural},
        {1, PluralForm::singular},
        {2, PluralForm::paucal},
        {4, PluralForm::paucal},
        {5, PluralForm::plural},
        {10, PluralForm::plural},
        {11, PluralForm::plural},
        {12, PluralForm::plural},
        {14, PluralForm::plural},
        {20, PluralForm::plural},
        {21, PluralForm::singular},
        {22, PluralForm::paucal},
        {25, PluralForm::plural},
        {100, PluralForm::plural},
        {101, PluralForm::singular},
        // Only 11..20 are taken out: 111 follows its last digit.
        {111, PluralForm::singular},
        {112, PluralForm::paucal},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(app_plural_form(c.n), c.form) << c.n;
}
