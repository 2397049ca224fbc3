/*
 * Builds the ten level records on first use from the picture names and letter layouts, and hands
 * out references into that one constant array.
 */
#include "content/level_catalogue.h"

#include "content/asset_names.h"
#include <cassert>

namespace content {

namespace {

LevelRecord makeRecord(int number)
{
    // Level 9 gets 10 as its next level; level 10 keeps the empty value.
    std::optional<int> next;
    if (number < levelCount)
        next = number + 1;
    return { number, assets::levelPicture(number), letterLayout(number), next };
}

}

const std::array<LevelRecord, levelCount>& levelCatalogue()
{
    static const std::array<LevelRecord, levelCount> catalogue {
        makeRecord(1),
        makeRecord(2),
        makeRecord(3),
        makeRecord(4),
        makeRecord(5),
        makeRecord(6),
        makeRecord(7),
        makeRecord(8),
        makeRecord(9),
        makeRecord(10),
    };
    return catalogue;
}

const LevelRecord& levelRecord(int number)
{
    // Levels count from 1 and the array from 0, so level 1 is at index 0.
    assert(number >= 1 && number <= levelCount);
    return levelCatalogue()[static_cast<std::size_t>(number - 1)];
}

}
