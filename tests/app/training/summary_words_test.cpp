// The summary's words: each in its form for its count, filling its place, in either language.
#include "app/training/summary_words.h"
#include "platform/language/catalogue.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

TEST(SummaryWords, EveryCountedWordInItsForm) {
    const struct {
        int32_t n;
        const char* attempts;
        const char* errors;
        const char* unanswered;
        const char* pushups;
    } CASES[] = {
        {1, " попытка", " ошибка", " раз не ответили",
         "отжимани"
         "e, пожалуйста!"},
        {2, " попытки", " ошибки", "раза не ответили", "отжимания, пожалуйста!"},
        {5, " попыток", " ошибок", " раз не ответили", "отжиманий, пожалуйста!"},
        {11, " попыток", " ошибок", " раз не ответили", "отжиманий, пожалуйста!"},
        {12, " попыток", " ошибок", " раз не ответили", "отжиманий, пожалуйста!"},
        {20, " попыток", " ошибок", " раз не ответили", "отжиманий, пожалуйста!"},
        {21, " попытка", " ошибка", " раз не ответили",
         "отжимани"
         "e, пожалуйста!"},
        {22, " попытки", " ошибки", "раза не ответили", "отжимания, пожалуйста!"},
        {111, " попытка", " ошибка", " раз не ответили",
         "отжимани"
         "e, пожалуйста!"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.n);
        EXPECT_STREQ(app_attempts_word(c.n), c.attempts);
        EXPECT_STREQ(app_errors_word(c.n), c.errors);
        EXPECT_STREQ(app_unanswered_words(c.n), c.unanswered);
        EXPECT_STREQ(app_pushups_words(c.n), c.pushups);
    }
}

// Each word fills its place on the summary exactly: after a four-character count the lines are
// 12, 11 and 20 characters, the push-ups' words 22 (counted in characters, as drawn in CP1251).
TEST(SummaryWords, WordsFillTheirPlacesOnTheSummary) {
    const auto characters = [](std::string_view utf8) {
        size_t count = 0;
        for (const char c : utf8)
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return count;
    };
    for (const int32_t n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(4 + characters(app_attempts_word(n)), 12u);
        EXPECT_EQ(4 + characters(app_errors_word(n)), 11u);
        EXPECT_EQ(4 + characters(app_unanswered_words(n)), 20u);
        EXPECT_EQ(characters(app_pushups_words(n)), 22u);
    }
}

// In English the words follow the English rule: the singular for 1 only, the plural for any
// other count, 21 and 0 included.
TEST(SummaryWords, EnglishWordsTakeTheEnglishForms) {
    const std::vector<std::filesystem::path> folders = {TALVENA_CATALOGUE_FOLDER};
    ASSERT_EQ(language::use_language(language::Language::english, folders),
              language::Language::english);
    const auto shown = [](const char* russian) { return language::translate("training", russian); };
    const struct {
        int32_t n;
        const char* attempts;
        const char* pushups;
    } CASES[] = {
        {0, " attempts", "push-ups, please!"},  {1, " attempt", "push-up, please!"},
        {2, " attempts", "push-ups, please!"},  {5, " attempts", "push-ups, please!"},
        {21, " attempts", "push-ups, please!"}, {101, " attempts", "push-ups, please!"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(shown(app_attempts_word(c.n)), c.attempts);
        EXPECT_EQ(shown(app_pushups_words(c.n)), c.pushups);
    }
    language::use_russian();
}
