// The Landolt ring's size: a trial acuity at the user's distance on the user's screen, in device
// pixels, and the random choices of its gap's side and tilt. Plain geometry: nothing is drawn.
#pragma once

#include "app/acuity/landolt_shape.h"

#include <cstdint>

inline constexpr int32_t RING_GAP_LEFT = -1;
inline constexpr int32_t RING_GAP_RIGHT = +1;

// Millimetres per pixel along the screen's diagonal: 25.4 x diagonal / sqrt(nx^2 + ny^2).
float app_pixel_pitch_mm(float diagonal_in, int32_t nx, int32_t ny);

// Pixels per reference millimetre for acuity v at distance d (cm): (d / 500)(0.1 / v) / p.
float app_ring_scale(float v, float distance_cm, float diagonal_in, int32_t nx, int32_t ny);

// The gap of a ring for acuity v in device pixels: 14.5 reference millimetres at its scale.
double app_ring_gap_pixels(float v, float distance_cm, float diagonal_in, int32_t nx, int32_t ny);

// The narrowest gap that a ring for acuity v comes out with in the width x height window, over
// its sides and tilts, in device pixels as drawn (see app_landolt_gap_drawn).
double app_ring_gap_drawn_pixels(float v, float distance_cm, float diagonal_in, int16_t width,
                                 int16_t height, int32_t nx, int32_t ny);

// The random choices behind a ring: u1 > 0.5 puts the gap on the right (0.5 itself on the
// left); u2 below 0.333 tilts it by -45 degrees, u2 from 0.667 on by +45, otherwise 0.
int32_t app_ring_side(float u1);
int32_t app_ring_tilt(float u2);
