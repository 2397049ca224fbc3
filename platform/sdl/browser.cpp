#include "platform/sdl/browser.h"

#include <SDL.h>
#include <emscripten.h>
#include <memory>
#include <string>
#include <utility>

// The page's side (platform/web/letterhunt_page.js).
extern "C" void letterhunt_page_host(const char* text);
extern "C" void letterhunt_page_ended();

namespace desktop {

namespace {

struct BrowserPlay {
    std::function<Pass()> pass;
    std::function<void()> ended;
};

void browserFrame(void* arg)
{
    auto* play = static_cast<BrowserPlay*>(arg);
    if (play->pass() == Pass::Continue)
        return;
    emscripten_cancel_main_loop();
    std::unique_ptr<BrowserPlay> finished(play);
    finished->ended();
    letterhunt_page_ended();
}

void pushKey(Uint32 type)
{
    SDL_Event event {};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
}

}

void playInBrowser(std::function<Pass()> pass, std::function<void()> ended)
{
    auto play = std::make_unique<BrowserPlay>(BrowserPlay { std::move(pass), std::move(ended) });
    // 0 frames a second: the browser's own animation frames pace the calls; no simulated
    // infinite loop, so the caller returns and the runtime lives on.
    emscripten_set_main_loop_arg(browserFrame, play.release(), 0, 0);
}

void BrowserHost::openUrl(std::string_view command)
{
    std::string text(command);
    letterhunt_page_host(text.c_str());
}

}

// The browser's back gesture, as the page sees it (a history step back): the Escape key, through
// the same events as a key pressed on the page.
extern "C" EMSCRIPTEN_KEEPALIVE void letterhunt_back_key()
{
    desktop::pushKey(SDL_KEYDOWN);
    desktop::pushKey(SDL_KEYUP);
}
