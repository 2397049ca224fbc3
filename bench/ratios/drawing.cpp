// Drawing against the limit: one frame of a level drawn by the desktop back end into its
// offscreen surface, over the same textures at the same places drawn by plain SDL copies with
// the same software renderer.
#include "bench/support/level_driver.h"
#include "bench/support/plain_frame.h"
#include "bench/support/ratio_table.h"
#include "bench/support/sdl_measure.h"

#include <benchmark/benchmark.h>

namespace {

void backEndLevelDraw(benchmark::State& state)
{
    bench::measureBackEndLevelDraw(state);
}
BENCHMARK(backEndLevelDraw);

void plainSdlLevelDraw(benchmark::State& state)
{
    bench::OffscreenGame game;
    if (!bench::openSettledLevel(game, state))
        return;
    bench::PlainFrame frame(game);
    SDL_Renderer* renderer = game.target->renderer();
    for (auto _ : state)
        frame.draw(renderer);
    state.counters["copies"] = double(frame.copies().size());
}
BENCHMARK(plainSdlLevelDraw);

const bench::RowRegistrar row { { "2",
    "Drawing: level frame by the SDL back end / plain SDL copies, same renderer (offscreen)",
    "backEndLevelDraw", "plainSdlLevelDraw", bench::Goal::AtMost, 1.10 } };

}
