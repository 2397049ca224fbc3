// Hints: the hint counter beside the hint button, and the hint itself, a particle effect on the
// first letter in A..Z order that is not found yet. Hints are free and unlimited: the counter
// shows "*" for the whole level, and each hint adds an effect that stays until the scene goes.
#pragma once

#include "engine/label.h"
#include "level/letter_search.h"
#include "level/stage.h"

namespace level {

class Hints {
public:
    Hints(Stage& stage, const LetterSearch& search)
        : stage(stage)
        , search(search)
    {
    }

    // Adds the hint counter, "*".
    void build();
    // The hint button's reaction: marks the first missing letter, or logs that none is left.
    void getHint();

private:
    void showHint();

    Stage& stage;
    const LetterSearch& search;
    engine::Label* counterLabel { nullptr };
};

}
