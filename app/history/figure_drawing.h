// A figure drawn in a drawing window: its paper laid over the window's plotting paper, through
// the plotting layer's pixel rules.
#pragma once

#include "platform/report/figure.h"

#include <cstdint>

// Draws `figure` (a paper of the plotting paper's size, 240 x 180 units) in the window of unit
// `p`, opened with app_open_drawing_window, over what is there: areas, paths, marks, then texts
// (converted to CP1251; a text the fonts cannot show is left out). Nothing when the window is not
// there. Application thread.
void app_draw_figure(int32_t p, const report::Figure& figure);
