// Taps: the cost of a tap on a level after a long run of misses over that of a tap on a fresh
// level. Each miss leaves a "-5" label in the layer for good; a tap must not pay for them.
#include "bench/support/level_driver.h"
#include "bench/support/ratio_table.h"
#include "engine/scene.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

void missTap(benchmark::State& state, int missesBefore)
{
    driver::DriverOptions options;
    options.assetRoot = bench::assetRoot();
    driver::Driver host(options);
    host.trace().setKeep(false);
    host.start();
    bench::openLevel(host, 1);
    std::optional<engine::Vec2> empty = bench::emptyPicturePoint(host);
    if (!empty) {
        state.SkipWithError("no empty place on the picture");
        return;
    }
    for (int i = 0; i < missesBefore; ++i) {
        host.tap(empty->x, empty->y);
        host.frames(1);
    }
    if (!bench::settle(host)) {
        state.SkipWithError("the level did not settle");
        return;
    }
    const int before = bench::stateValue(host, "score");
    std::int64_t taps = 0;
    // Only the tap is timed; the frame after it lets the label's move run as in play.
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        host.tap(empty->x, empty->y);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        host.frames(1);
        ++taps;
    }
    if (bench::stateValue(host, "score") != before - 5 * int(taps)) {
        state.SkipWithError("the taps were not all misses");
        return;
    }
    state.counters["nodes"] = double(host.engine().runningScene()->subtreeSize());
}

void tapOnFreshLevel(benchmark::State& state)
{
    missTap(state, 0);
}
void tapAfterManyMisses(benchmark::State& state)
{
    missTap(state, 100000);
}
BENCHMARK(tapOnFreshLevel)->UseManualTime();
BENCHMARK(tapAfterManyMisses)->UseManualTime();

const bench::RowRegistrar row { { "8", "Taps: a miss tap on a level after 100,000 misses / on a fresh level",
    "tapAfterManyMisses", "tapOnFreshLevel", bench::Goal::AtMost, 1.25 } };

}
