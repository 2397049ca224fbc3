// Real-time play in a web browser (the WebAssembly build only): the browser calls one pass of
// the game per animation frame instead of a loop that sleeps, and the page hears of the game's
// end and of host commands through small JavaScript hooks. No SDL or Emscripten header here.
#pragma once

#include "engine/services.h"
#include "platform/sdl/real_time.h"
#include <functional>

namespace desktop {

// Hands `pass` to the browser's per-frame callback and returns at once; the runtime stays. When
// a pass says Ended the callbacks stop and `ended` runs once (it may release what `pass` uses),
// then the page is told (window.letterhuntEnded, when the page defines it).
void playInBrowser(std::function<Pass()> pass, std::function<void()> ended);

// Host commands for the page: each goes to window.letterhuntHost(text) when the page defines it.
class BrowserHost final : public engine::HostSink {
public:
    void openUrl(std::string_view command) override;
};

}
