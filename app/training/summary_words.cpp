// The summary's words in the run's language, in the form their counts ask for.
#include "app/training/summary_words.h"

#include "app/training/training_score.h"
#include "platform/language/catalogue.h"

namespace {

const char* form_of(int32_t n, const char* singular, const char* paucal, const char* plural) {
    if (language::current_language() == language::Language::english)
        return n == 1 ? singular : plural;
    switch (app_plural_form(n)) {
    case PluralForm::singular:
        return singular;
    case PluralForm::paucal:
        return paucal;
    case PluralForm::plural:
        break;
    }
    return plural;
}

} // namespace

const char* app_attempts_word(int32_t n) {
    return form_of(n, TRANSLATABLE("training", " попытка"), TRANSLATABLE("training", " попытки"),
                   TRANSLATABLE("training", " попыток"));
}

const char* app_errors_word(int32_t n) {
    return form_of(n, TRANSLATABLE("training", " ошибка"), TRANSLATABLE("training", " ошибки"),
                   TRANSLATABLE("training", " ошибок"));
}

// The paucal form fills its 16 characters without the leading blank.
const char* app_unanswered_words(int32_t n) {
    return form_of(n, TRANSLATABLE("training", " раз не ответили"),
                   TRANSLATABLE("training", "раза не ответили"),
                   TRANSLATABLE("training", " раз не ответили"));
}

// The singular ends in a Latin "e", as the program has always written it; it looks the same.
const char* app_pushups_words(int32_t n) {
    return form_of(n,
                   TRANSLATABLE("training", "отжимани"
                                            "e, пожалуйста!"),
                   TRANSLATABLE("training", "отжимания, пожалуйста!"),
                   TRANSLATABLE("training", "отжиманий, пожалуйста!"));
}
