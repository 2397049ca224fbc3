#include "content/letter_layout.h"

#include <cassert>

namespace content {

namespace {

// Levels 1 to 4. X and Y nearly coincide, as do E and F: the letter earlier in A..Z is found first.
constexpr LetterLayout baseLayout { {
    { 975, 353 }, // A
    { 23, 288 }, // B
    { 487, 371 }, // C
    { 771, 659 }, // D
    { 714, 245 }, // E
    { 708, 249 }, // F
    { 908, 356 }, // G
    { 281, 330 }, // H
    { 289, 442 }, // I
    { 42, 421 }, // J
    { 896, 421 }, // K
    { 922, 421 }, // L
    { 851, 421 }, // M
    { 123, 490 }, // N
    { 692, 504 }, // O
    { 351, 457 }, // P
    { 646, 650 }, // Q
    { 68, 628 }, // R
    { 624, 502 }, // S
    { 248, 547 }, // T
    { 661, 354 }, // U
    { 576, 271 }, // V
    { 370, 654 }, // W
    { 529, 535 }, // X
    { 530, 532 }, // Y
    { 754, 451 }, // Z
} };

// From `level` on, `letter` stands at `to`.
struct LetterMove {
    int level;
    char letter;
    Point to;
};

// In level order, so that a later move of the same letter wins.
constexpr std::array<LetterMove, 5> letterMoves { {
    { 5, 'E', { 115, 220 } }, // away from F
    { 5, 'K', { 230, 286 } }, // away from L
    { 5, 'M', { 160, 339 } }, // out of the row of K and L
    { 5, 'X', { 400, 650 } }, // away from Y, next to W
    { 6, 'X', { 400, 600 } }, // 50 units lower than in level 5
} };

constexpr bool movesAreWellFormed()
{
    for (std::size_t i = 0; i < letterMoves.size(); ++i) {
        const LetterMove& move = letterMoves[i];
        if (move.level < 2 || move.level > levelCount || move.letter < 'A' || move.letter > 'Z')
            return false;
        if (i > 0 && move.level < letterMoves[i - 1].level)
            return false;
    }
    return true;
}
static_assert(movesAreWellFormed());

}

LetterLayout letterLayout(int level)
{
    assert(level >= 1 && level <= levelCount);
    LetterLayout layout = baseLayout;
    for (const LetterMove& move : letterMoves) {
        if (move.level <= level)
            layout[static_cast<std::size_t>(move.letter - 'A')] = move.to;
    }
    return layout;
}

}
