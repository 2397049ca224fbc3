// Hints: the hint counter beside the hint button, and the hint itself, a particle effect on the
// first letter in A..Z order that is not found yet. Hints are free and unlimited: the counter
// shows "*" for the whole level, and each hint adds an effect that stays until the scene goes.
#pragma once

#include "engine/geometry.h"
#include "level/stage.h"
#include <optional>

namespace level {

class Hints {
public:
    explicit Hints(Stage& stage)
        : stage(stage)
    {
    }

    // The letter a hint marks: its index and where it is now, in layer coordinates.
    struct Target {
        int letter { 0 };
        engine::Vec2 place;
    };

    // Adds the hint counter, "*".
    void build();
    // The hint button's reaction: marks `firstMissing`, the first letter in A..Z order not found
    // yet, or logs that none is left.
    void getHint(std::optional<Target> firstMissing);

private:
    void showHint(std::optional<Target> firstMissing);

    Stage& stage;
};

}
