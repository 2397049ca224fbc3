#include "content/level_catalogue.h"

#include "content/asset_names.h"
#include <cassert>

namespace content {

namespace {

using Layout = std::array<engine::Vec2, letterCount>;

// Levels 1 to 4. X and Y nearly coincide, as do E and F: the letter earlier in A..Z is found first.
constexpr Layout firstLayout { {
    { 975, 353 }, // A
    { 23, 288 },  // B
    { 487, 371 }, // C
    { 771, 659 }, // D
    { 714, 245 }, // E
    { 708, 249 }, // F
    { 908, 356 }, // G
    { 281, 330 }, // H
    { 289, 442 }, // I
    { 42, 421 },  // J
    { 896, 421 }, // K
    { 922, 421 }, // L
    { 851, 421 }, // M
    { 123, 490 }, // N
    { 692, 504 }, // O
    { 351, 457 }, // P
    { 646, 650 }, // Q
    { 68, 628 },  // R
    { 624, 502 }, // S
    { 248, 547 }, // T
    { 661, 354 }, // U
    { 576, 271 }, // V
    { 370, 654 }, // W
    { 529, 535 }, // X
    { 530, 532 }, // Y
    { 754, 451 }, // Z
} };

// Level 5: E, K, M and X move.
constexpr Layout fifthLayout { {
    { 975, 353 }, // A
    { 23, 288 },  // B
    { 487, 371 }, // C
    { 771, 659 }, // D
    { 115, 220 }, // E
    { 708, 249 }, // F
    { 908, 356 }, // G
    { 281, 330 }, // H
    { 289, 442 }, // I
    { 42, 421 },  // J
    { 230, 286 }, // K
    { 922, 421 }, // L
    { 160, 339 }, // M
    { 123, 490 }, // N
    { 692, 504 }, // O
    { 351, 457 }, // P
    { 646, 650 }, // Q
    { 68, 628 },  // R
    { 624, 502 }, // S
    { 248, 547 }, // T
    { 661, 354 }, // U
    { 576, 271 }, // V
    { 370, 654 }, // W
    { 400, 650 }, // X
    { 530, 532 }, // Y
    { 754, 451 }, // Z
} };

// Levels 6 to 10: as level 5, but X stands 50 units lower.
constexpr Layout laterLayout { {
    { 975, 353 }, // A
    { 23, 288 },  // B
    { 487, 371 }, // C
    { 771, 659 }, // D
    { 115, 220 }, // E
    { 708, 249 }, // F
    { 908, 356 }, // G
    { 281, 330 }, // H
    { 289, 442 }, // I
    { 42, 421 },  // J
    { 230, 286 }, // K
    { 922, 421 }, // L
    { 160, 339 }, // M
    { 123, 490 }, // N
    { 692, 504 }, // O
    { 351, 457 }, // P
    { 646, 650 }, // Q
    { 68, 628 },  // R
    { 624, 502 }, // S
    { 248, 547 }, // T
    { 661, 354 }, // U
    { 576, 271 }, // V
    { 370, 654 }, // W
    { 400, 600 }, // X
    { 530, 532 }, // Y
    { 754, 451 }, // Z
} };

LevelRecord makeRecord(int number, const Layout& letters)
{
    std::optional<int> next;
    if (number < levelCount)
        next = number + 1;
    return { number, assets::levelPicture(number), letters, next };
}

}

const std::array<LevelRecord, levelCount>& levelCatalogue()
{
    static const std::array<LevelRecord, levelCount> catalogue {
        makeRecord(1, firstLayout),
        makeRecord(2, firstLayout),
        makeRecord(3, firstLayout),
        makeRecord(4, firstLayout),
        makeRecord(5, fifthLayout),
        makeRecord(6, laterLayout),
        makeRecord(7, laterLayout),
        makeRecord(8, laterLayout),
        makeRecord(9, laterLayout),
        makeRecord(10, laterLayout),
    };
    return catalogue;
}

const LevelRecord& levelRecord(int number)
{
    assert(number >= 1 && number <= levelCount);
    return levelCatalogue()[static_cast<std::size_t>(number - 1)];
}

}
