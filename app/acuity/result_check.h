// When a vision test's result says more about the setup than about the eyes: no level passed,
// or the first level passed and no other in answers given too fast to have been looked at.
#pragma once

// The answering time under which a result of 0.1 is doubted: the rings of a test that ends at
// 0.1 take at least 19 answers, and a user who looked at each takes well over this.
inline constexpr double QUICK_ANSWERING_SECONDS = 15.0;

// Whether the result screen asks the user to check the viewing distance and which side the gap
// is on: for a result of 0.0, and for 0.1 when the answers took under QUICK_ANSWERING_SECONDS
// in all. `answering_seconds` is the sum of the answer times of the rings answered.
bool app_result_asks_for_check(float result, double answering_seconds);
