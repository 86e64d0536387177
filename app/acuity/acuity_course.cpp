// The vision test's course: one level's counters and the bisection.
#include "app/acuity/acuity_course.h"

namespace {

// Limits read by state(): a run counts only correct answers since the last wrong one, errors add
// up over the whole level, and misses count unanswered rings since the last correct answer.
constexpr int32_t RUN_TO_PASS = 10;
constexpr int32_t ERRORS_TO_FAIL = 3;
constexpr int32_t MISSES_TO_FAIL = 5;

} // namespace

RingAnswer app_judge_ring(int32_t gap_side, int32_t named_side) {
    // A named side of 0 is judged wrong even when the gap side is also 0.
    return named_side != 0 && named_side == gap_side ? RingAnswer::correct : RingAnswer::wrong;
}

const char* app_ring_verdict_name(RingVerdict verdict) {
    switch (verdict) {
    case RingVerdict::correct:
        return "correct";
    case RingVerdict::wrong:
        return "wrong";
    case RingVerdict::none:
        return "none";
    case RingVerdict::repeat:
        return "repeat";
    }
    // Reached only for a value outside the four enumerators.
    return "none";
}

RingVerdict AcuityLevelCount::tell(RingAnswer answer) {
    switch (answer) {
    case RingAnswer::correct:
        ++m_run;
        m_misses = 0;
        return RingVerdict::correct;
    case RingAnswer::wrong:
        ++m_errors;
        m_run = 0;
        return RingVerdict::wrong;
    case RingAnswer::none:
        break;
    }
    // A repeat changes no counter, so the first level keeps waiting until the first answer.
    if (m_first_level && m_run == 0 && m_errors == 0)
        return RingVerdict::repeat;
    ++m_misses;
    return RingVerdict::none;
}

LevelState AcuityLevelCount::state() const {
    // Failure is checked first, so it wins whenever a failing count and a full run hold together.
    if (m_errors >= ERRORS_TO_FAIL || m_misses >= MISSES_TO_FAIL)
        return LevelState::failed;
    if (m_run >= RUN_TO_PASS)
        return LevelState::passed;
    return LevelState::going_on;
}

void AcuityBisection::tell(bool passed) {
    // Once a result is set, further calls change nothing.
    if (m_result)
        return;
    if (passed) {
        // With mid at hi - 1, no untried index lies above mid, so mid is the result. For example,
        // lo 1, hi 15 and mid 2 passed give lo 2 and mid 8.
        if (m_mid >= m_hi - 1)
            m_result_index = m_mid;
        else
            m_lo = m_mid;
    } else {
        // Failing the first level (mid 2, lo 1) gives index 1, which is acuity 0.0.
        if (m_mid <= m_lo + 1)
            m_result_index = m_lo;
        else
            m_hi = m_mid;
    }
    // Index 0 means no result yet, since table indices start at 1.
    if (m_result_index != 0)
        m_result = app_acuity_level(m_result_index);
    m_mid = m_lo + (m_hi - m_lo) / 2;
}
