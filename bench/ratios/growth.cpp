// Growth: the whole frame (engine step, then drawing by the desktop back end into its offscreen
// surface) of a level after a long play, over the same level's same screen reached with the 26
// finds alone. Both end on the completion panel over the found letters, so both draw the same
// items; what differs is what the long play left behind. The game never removes a node: each
// miss leaves a faded "-5", each hint a finished particle system. Settled, they should cost next
// to nothing.
#include "bench/support/level_driver.h"
#include "bench/support/ratio_table.h"
#include "bench/support/sdl_scene.h"
#include "engine/scene.h"

#include <benchmark/benchmark.h>

namespace {

void levelFrame(benchmark::State& state, int misses, int hints)
{
    bench::OffscreenGame game;
    driver::Driver& host = *game.host;
    bench::openLevel(host, 1);
    std::string why;
    if (!bench::playLongLevel(host, misses, hints, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    game.drawFrame();
    for (auto _ : state) {
        host.frames(1);
        game.drawFrame();
    }
    std::vector<bench::DrawItem> items;
    bench::collectDrawList(*host.engine().runningScene(), items);
    state.counters["nodes"] = double(host.engine().runningScene()->subtreeSize());
    state.counters["drawn"] = double(items.size());
}

void findsOnlyLevelFrame(benchmark::State& state)
{
    levelFrame(state, 0, 0);
}
void playedLevelFrame(benchmark::State& state)
{
    levelFrame(state, 1000, 200);
}
BENCHMARK(findsOnlyLevelFrame);
BENCHMARK(playedLevelFrame);

const bench::RowRegistrar row { { "1",
    "Growth: whole frame (step + draw, offscreen) of a level after 1,000 misses, 200 hints and the 26 finds "
    "/ "
    "the same level's screen after the 26 finds alone",
    "playedLevelFrame", "findsOnlyLevelFrame", bench::Goal::AtMost, 1.05 } };

}
