// Where the hidden letters of each level stand. Every level starts from one base layout; a level
// moves a few letters, and a move holds for that level and every later one until the letter
// moves again. This is the one table of letter placements: the level records and the asset pack
// generator both read it.
#pragma once

#include "content/counts.h"
#include "content/point.h"
#include <array>

namespace content {

// Design position of each hidden letter, by letter index A..Z.
using LetterLayout = std::array<Point, letterCount>;

// The layout of level `level`, 1..levelCount.
[[nodiscard]] LetterLayout letterLayout(int level);

}
