// The ten level scene classes. Each names its level and builds its own scenes; all behaviour is
// LevelPlay's, driven by the level's record.
#pragma once

#include "engine/scene.h"
#include "level/level_play.h"
#include <memory>

namespace level {

// A new scene of level `number` (1..10), as that level's own scene() builds it.
std::unique_ptr<engine::Scene> levelScene(int number);

#define LETTERHUNT_LEVEL_CLASS(N)                                                                              \
    class LevelScene##N final : public LevelPlay {                                                             \
    public:                                                                                                    \
        LevelScene##N();                                                                                       \
        /* A new scene holding a new layer of this level (empty if the layer could not be built). */          \
        static std::unique_ptr<engine::Scene> scene();                                                         \
        /* A new layer of this level, or null if its construction step failed. */                              \
        static std::unique_ptr<LevelScene##N> create();                                                        \
        [[nodiscard]] std::string_view className() const override { return "LevelScene" #N; }                 \
    };

LETTERHUNT_LEVEL_CLASS(1)
LETTERHUNT_LEVEL_CLASS(2)
LETTERHUNT_LEVEL_CLASS(3)
LETTERHUNT_LEVEL_CLASS(4)
LETTERHUNT_LEVEL_CLASS(5)
LETTERHUNT_LEVEL_CLASS(6)
LETTERHUNT_LEVEL_CLASS(7)
LETTERHUNT_LEVEL_CLASS(8)
LETTERHUNT_LEVEL_CLASS(9)
LETTERHUNT_LEVEL_CLASS(10)

#undef LETTERHUNT_LEVEL_CLASS

}
