// Real-time play in a web browser (the WebAssembly build only): the browser calls one pass of
// the game per animation frame instead of a loop that sleeps, and the page hears of the game's
// end and of host commands through small JavaScript hooks. No SDL or Emscripten header here.
#pragma once

#include "engine/services.h"
#include "platform/sdl/input.h"
#include "platform/sdl/real_time.h"
#include <functional>
#include <string>

namespace desktop {

// A game as the page drives it.
struct BrowserGame {
    // One pass of the game, per animation frame.
    std::function<Pass()> pass;
    // The page's word that the game goes to the background or comes back, from its own event
    // handlers (a hidden tab gets no frames, so this cannot wait for the next pass).
    std::function<void(Lifecycle)> lifecycle;
    // The game's state line, for the page's diagnostics.
    std::function<std::string()> state;
    // Once, after the last pass; it may release what the others use.
    std::function<void()> ended;
};

// Hands the game's pass to the browser's per-frame callback and returns at once; the runtime
// stays. When a pass says Ended the callbacks stop, `ended` runs and the page is told
// (window.letterhuntEnded, when the page defines it); the page's lifecycle calls then do nothing.
void playInBrowser(BrowserGame game);

// Host commands for the page: each goes to window.letterhuntHost(text) when the page defines it.
class BrowserHost final : public engine::HostSink {
public:
    void openUrl(std::string_view command) override;
};

}
