// Measurements on the desktop back end shared by the drawing rows (kept apart from sdl_scene.h so
// that the probes, which are timed from process start, do not load the benchmark library).
#pragma once

#include "bench/support/level_driver.h"
#include "bench/support/sdl_scene.h"
#include <benchmark/benchmark.h>

namespace bench {

// Opens level 1, lets its effects settle and draws one frame, which decodes the textures as the
// level's first frame does. False, with the benchmark marked skipped, if the level did not settle.
[[nodiscard]] inline bool openSettledLevel(OffscreenGame& game, benchmark::State& state)
{
    openLevel(*game.host, 1);
    if (!settle(*game.host)) {
        state.SkipWithError("the level did not settle");
        return false;
    }
    game.drawFrame();
    return true;
}

// The measurement both drawing rows compare against: one level frame by the desktop back end.
inline void measureBackEndLevelDraw(benchmark::State& state)
{
    OffscreenGame game;
    if (!openSettledLevel(game, state))
        return;
    for (auto _ : state)
        game.drawFrame();
}

}
