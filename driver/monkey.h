// The monkey: plays pseudo-random events (taps anywhere and on the running scene's buttons,
// menu items and letters, drags, several fingers, back keys, lifecycle calls, waits) against the
// driver, repeatably for a seed, and checks the game's invariants after every event.
// When the game ends (back key on the title menu) it starts a fresh session and goes on.
#pragma once

#include "engine/acquisitions.h"
#include <cstdint>
#include <cstdio>
#include <string>

namespace driver {

struct MonkeyOptions {
    std::string assetRoot;
    std::int64_t events { 0 };
    std::uint64_t seed { 1 };
    std::FILE* out { stdout }; // the report and the first broken invariant
    // Acquisitions to fail, counted across every session of the run.
    engine::FailurePlan failures;
};

// Returns the exit status: 0 when every event kept every invariant, 1 at the first broken one.
[[nodiscard]] int runMonkey(const MonkeyOptions& options);

}
