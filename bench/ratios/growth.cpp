// Growth: the frame cost of a level after a long play over that of a fresh level. A frame is one
// engine step plus a walk of the scene's draw list, the work every back end does per frame.
// The game never removes a node: each miss leaves a faded "-5", each hint and find a finished
// particle system. Settled, they should cost next to nothing.
#include "bench/support/draw_list.h"
#include "bench/support/level_driver.h"
#include "bench/support/ratio_table.h"
#include "engine/scene.h"

#include <benchmark/benchmark.h>

namespace {

// A renderer that only builds the draw list, the part of drawing the engine's scene graph costs.
class DrawListWalk final : public engine::Renderer {
public:
    void drawFrame(const engine::Scene* incoming, const engine::Scene* outgoing, float) override
    {
        items.clear();
        if (outgoing)
            bench::collectDrawList(*outgoing, items);
        if (incoming)
            bench::collectDrawList(*incoming, items);
        benchmark::DoNotOptimize(items.data());
    }
    std::vector<bench::DrawItem> items;
};

void levelFrame(benchmark::State& state, int misses, int hints)
{
    DrawListWalk walk;
    driver::DriverOptions options;
    options.assetRoot = bench::assetRoot();
    options.renderer = &walk;
    driver::Driver host(options);
    host.trace().setKeep(false);
    host.start();
    bench::openLevel(host, 1);
    std::string why;
    if (misses + hints > 0 && !bench::playLongLevel(host, misses, hints, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (!bench::settle(host)) {
        state.SkipWithError("the level did not settle");
        return;
    }
    for (auto _ : state)
        host.frames(1);
    state.counters["nodes"] = double(host.engine().runningScene()->subtreeSize());
    state.counters["drawn"] = double(walk.items.size());
}

void freshLevelFrame(benchmark::State& state)
{
    levelFrame(state, 0, 0);
}
void playedLevelFrame(benchmark::State& state)
{
    levelFrame(state, 1000, 200);
}
BENCHMARK(freshLevelFrame);
BENCHMARK(playedLevelFrame);

const bench::RowRegistrar row { { "1",
    "Growth: frame of a level after 26 finds, 1,000 misses, 200 hints / fresh level", "playedLevelFrame",
    "freshLevelFrame", bench::Goal::AtMost, 1.25 } };

}
