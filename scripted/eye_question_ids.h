// The eye question of the precise vision test as the scripted user knows it: the dialog's id and
// its buttons' ids, which the scripted `eye` action presses.
#pragma once

#include <cstdint>

namespace scripted {

inline constexpr int32_t EYE_QUESTION_DIALOG = 102;
inline constexpr int32_t EYE_QUESTION_RIGHT = 1;
inline constexpr int32_t EYE_QUESTION_CANCEL = 2;
inline constexpr int32_t EYE_QUESTION_LEFT = 3;
inline constexpr int32_t EYE_QUESTION_BOTH = 4;

} // namespace scripted
