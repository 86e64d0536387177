// When a result asks for the setup to be checked.
#include "app/acuity/result_check.h"

#include <gtest/gtest.h>

namespace {

// 0.0 always; 0.1 only from answers quicker than anyone who looked; nothing higher.
TEST(ResultCheck, DoubtsNoLevelPassedAndAQuickFirstLevel) {
    const struct {
        float result;
        double answering_seconds;
        bool check;
    } CASES[] = {
        {0.0f, 7.5, true},   {0.0f, 300.0, true}, {0.1f, 9.5, true},
        {0.1f, 14.99, true}, {0.1f, 15.0, false}, {0.1f, 28.5, false},
        {0.2f, 5.0, false},  {1.0f, 5.0, false},  {2.0f, 1.0, false},
    };
    for (const auto& c : CASES)
        EXPECT_EQ(app_result_asks_for_check(c.result, c.answering_seconds), c.check)
            << c.result << " after " << c.answering_seconds << " s";
}

} // namespace
