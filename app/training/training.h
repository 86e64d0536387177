// The training: images of the grating with the hidden figure, each answered with a mouse button
// or a key within 5 seconds, then the summary with the push-ups owed, its record and a click to
// go on.
#pragma once

#include "app/training/figure_table.h"

#include <cstdint>

// One training with cell size k over the figure point table in a width x height window.
// Application thread; returns when it is finished or broken off.
void app_run_training(int32_t k, const FigurePointTable& figures, int16_t width, int16_t height);
