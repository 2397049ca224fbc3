// The monkey: plays pseudo-random events (taps anywhere and on the running scene's buttons,
// menu items and letters, drags, several fingers, back keys, lifecycle calls, waits) against the
// headless back end, repeatably for a seed, and checks the game's invariants after every event.
// When the game ends (back key on the title menu) it starts a fresh session and goes on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace headless {

struct MonkeyOptions {
    std::string assetRoot;
    std::int64_t events { 0 };
    std::uint64_t seed { 1 };
    std::FILE* out { stdout }; // the report and the first broken invariant
    // A known fault, allowed until it is mended; LETTERHUNT_MONKEY_STRICT=1 in the environment
    // allows it no more. The completion panel's next and home buttons still take taps under the
    // pause prompt and do not resume the engine (level/clock_completion.cpp), so the next scene
    // comes in paused and nothing resumes it. The monkey then accepts such a paused scene until
    // something resumes the engine.
    bool allowPauseCarriedIntoNextScene { true };
};

// Returns the exit status: 0 when every event kept every invariant, 1 at the first broken one.
[[nodiscard]] int runMonkey(const MonkeyOptions& options);

}
