// Drawing against the limit: one frame of a level drawn by the desktop back end into its
// offscreen surface, over the same textures at the same places drawn by plain SDL copies with
// the same software renderer (opaque pictures unblended on both sides); and the same frame with the view
// magnified, against it unmagnified.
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

// The level frame with the view at 3x around the middle of the picture, after one frame has shown
// it so.
void zoomedLevelDraw(benchmark::State& state)
{
    bench::OffscreenGame game;
    if (!bench::openSettledLevel(game, state))
        return;
    game.renderer->zoom().zoomTo(3, { 512, 384 }, { 1024, 768 });
    game.drawFrame();
    for (auto _ : state)
        game.drawFrame();
}
BENCHMARK(zoomedLevelDraw);

void unzoomedLevelDraw(benchmark::State& state)
{
    bench::measureBackEndLevelDraw(state);
}
BENCHMARK(unzoomedLevelDraw);

const bench::RowRegistrar row { { "2",
    "Drawing: level frame by the SDL back end / plain SDL copies, same renderer (offscreen)",
    "backEndLevelDraw", "plainSdlLevelDraw", bench::Goal::AtMost, 0.80 } };

const bench::RowRegistrar zoomed { { "10",
    "Zoom: level frame with the view at 3x / at 1x, the same SDL back end (offscreen)", "zoomedLevelDraw",
    "unzoomedLevelDraw", bench::Goal::AtMost, 1.20 } };
}
