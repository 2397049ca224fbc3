// What more than one level picture draws: the brightPaint paint of the toys and the workshop, the
// fruit and flower colours of the town, houses, town buildings and passers-by.
#pragma once

#include "draw.h"

#include <cstdint>

namespace assetgen {

inline constexpr std::uint32_t brightPaint[]
    = { 0xe53935, 0x1e88e5, 0xfdd835, 0x43a047, 0x8e24aa, 0xfb8c00, 0x00acc1, 0xec407a };
inline constexpr std::uint32_t produceColours[]
    = { 0xe53935, 0xfb8c00, 0xfdd835, 0x7cb342, 0x8e24aa, 0xd81b60, 0x43a047 };

// A house of width `w` and wall height `h` standing on baseY, with a pitched roof and windows, lit
// at random when `lit`.
void house(cairo_t* cr, double x, double baseY, double w, double h, Colour wall, Colour roof, bool lit,
    Random& random);
// A passer-by of height `h` standing at (x, groundY).
void person(cairo_t* cr, double x, double groundY, double h, Colour shirt, Colour skin);
// A brick-fronted town building from `top` down to groundY, with windows, curtains and flower boxes.
void building(cairo_t* cr, double x, double top, double w, double groundY, Colour wall, Random& random);

}
