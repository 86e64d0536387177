// The Landolt ring of the vision test, drawn at the physical size of a trial acuity for the
// user's viewing geometry.
#pragma once

#include "app/acuity/ring_size.h"

#include <cstdint>

// What one ring came out as.
struct LandoltRingDrawn {
    int32_t side = 0; // RING_GAP_RIGHT or RING_GAP_LEFT
    int32_t tilt = 0; // -45, 0 or 45 degrees; +45 turns a right-hand gap downwards
    // The extent of the pixels that are not white, inclusive: x2 and y2 are the last such
    // column and row. All 0 when every pixel stayed white.
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
    double gap_drawn_px = 0.0; // the gap as drawn (see app_landolt_gap_drawn)
};

// Clears (0, 0)-(nx - 1, ny - 1) to white and draws a black ring for acuity v centred at
// (width / 2, height / 2) in the width x height window, its gap on a random side and at a
// random tilt: the first random number chooses the side, the second the tilt. Each pixel is as
// dark, in linear light, as the share of its area the ideal ring covers (app_landolt_greys), so
// the ring's darkness and its gap's light are those of the ideal ring at any size, even where
// the ring is only a few pixels across. Returns the side; `drawn`, when given, receives the
// whole ring. Application thread.
int32_t app_draw_landolt_ring(float v, float distance_cm, float diagonal_in, int16_t width,
                              int16_t height, int32_t nx, int32_t ny,
                              LandoltRingDrawn* drawn = nullptr);
