// When a result asks for the setup to be checked.
#include "app/acuity/result_check.h"

#include "app/acuity/acuity_levels.h"

namespace {

bool is_level(float result, int32_t index) {
    const float level = app_acuity_level(index);
    return result > level - 0.01f && result < level + 0.01f;
}

} // namespace

bool app_result_asks_for_check(float result, double answering_seconds) {
    if (is_level(result, ACUITY_LOWEST_INDEX))
        return true;
    return is_level(result, ACUITY_FIRST_TRIED_INDEX) &&
           answering_seconds < QUICK_ANSWERING_SECONDS;
}
