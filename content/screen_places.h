// Design-unit places on the 1024 x 768 canvas that more than the scene drawing them relies on:
// the level select's buttons, which tests, benchmarks and the asset pack also use, the level's
// picture, which the asset pack and the level audit also use, and the two strips of the playing
// screen where a tap searches no letter.
#pragma once

#include "content/counts.h"
#include "content/point.h"
#include <array>

namespace content {

// Centres of level buttons 1..10 on the level select: two rows of five, not quite a regular grid.
inline constexpr std::array<Point, levelCount> levelButtonPlaces { {
    { 150, 456 },
    { 324, 454 },
    { 509, 458 },
    { 695, 459 },
    { 875, 458 },
    { 148, 224 },
    { 324, 224 },
    { 509, 224 },
    { 695, 224 },
    { 875, 224 },
} };

// The centre of level button `level`, 1..levelCount.
constexpr Point levelButtonPlace(int level)
{
    return levelButtonPlaces[static_cast<std::size_t>(level - 1)];
}

// The level's picture, drawn at scale 1 centred on a design point: the default pack's pictures
// are this size, so they cover design x -1..1023 and y 25..793.
inline constexpr Point levelPictureCentre { 511, 409 };
inline constexpr int levelPictureWidth = 1024;
inline constexpr int levelPictureHeight = 768;

// A tap at or below the bottom strip's top, or at or above the top strip's bottom, searches no letter;
// every letter placement lies strictly between them.
inline constexpr float bottomStripTop = 144;
inline constexpr float topStripBottom = 714;

}
