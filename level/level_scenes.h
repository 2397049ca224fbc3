// The ten level scene classes, LevelScene1 .. LevelScene10: one template over the level number.
// Each names its level and builds its own scenes; all behaviour is LevelPlay's, driven by the
// level's record.
#pragma once

#include "content/level_catalogue.h"
#include "engine/scene.h"
#include "level/level_play.h"
#include "shell/scenes.h"
#include <memory>
#include <string_view>

namespace level {

// Named by the shell's list of level scene names, so the monkey and the tests see the same ones.
template <int N> class LevelSceneOf final : public LevelPlay {
    static_assert(N >= 1 && N <= content::levelCount);

public:
    explicit LevelSceneOf(engine::Engine& engine)
        : LevelPlay(engine, content::levelRecord(N))
    {
    }
    // A new scene holding a new layer of this level (empty if the layer could not be built).
    static std::unique_ptr<engine::Scene> scene(engine::Engine& engine);
    // A new layer of this level, or null if its construction step failed.
    static std::unique_ptr<LevelSceneOf> create(engine::Engine& engine);
    [[nodiscard]] std::string_view className() const override { return shell::levelSceneNames[N - 1]; }
};

using LevelScene1 = LevelSceneOf<1>;
using LevelScene2 = LevelSceneOf<2>;
using LevelScene3 = LevelSceneOf<3>;
using LevelScene4 = LevelSceneOf<4>;
using LevelScene5 = LevelSceneOf<5>;
using LevelScene6 = LevelSceneOf<6>;
using LevelScene7 = LevelSceneOf<7>;
using LevelScene8 = LevelSceneOf<8>;
using LevelScene9 = LevelSceneOf<9>;
using LevelScene10 = LevelSceneOf<10>;

}
