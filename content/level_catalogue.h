// The ten level records: what tells one level from another. Everything else about a level is
// the same in all ten. Constant for the life of the program.
#pragma once

#include "content/counts.h"
#include "content/letter_layout.h"
#include <array>
#include <optional>
#include <string>

namespace content {

struct LevelRecord {
    int number; // 1..10
    std::string picture; // the level's background picture
    // Design position of each hidden letter, by letter index A..Z: the level's letter layout.
    LetterLayout letters;
    // The level the completion panel's next button opens; none for the last level.
    std::optional<int> next;
};

// The ten records in level order.
const std::array<LevelRecord, levelCount>& levelCatalogue();
// The record of level `number`, 1..10.
const LevelRecord& levelRecord(int number);

}
