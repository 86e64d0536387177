// The result screen's lines under the result: the estimate, what the numbers mean, and a request
// to check the setup when the result says more about it than about the eyes.
#pragma once

#include "app/acuity/acuity_estimate.h"
#include "app/history/trials_file.h"

#include <cstdint>

// What the lines under the result need to know of the test.
struct ResultNotes {
    float result = 0.0f;
    double answering_seconds = 0.0; // the answer times of the rings answered, summed
    float distance_cm = 0.0f;
};

// The answer times of the answered rings of `log`, summed.
double app_answering_seconds(const TrialLog& log);

// Draws, in a white band across the `width` pixels of the window that the last ring may have
// reached, the estimate's two lines, the two lines in plain words on what the numbers are, and
// for a result that asks for it (app_result_asks_for_check) two lines asking to check the
// distance and the side of the gap. The three texts of the result above the band and the prompt
// below it keep their places. Application thread.
void app_draw_result_notes(const AcuityEstimate& estimate, const ResultNotes& notes, int16_t width);
