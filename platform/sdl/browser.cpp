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

// The game being played, for the page's calls; none before it starts and once it has ended.
BrowserGame* playing = nullptr;

void browserFrame(void* arg)
{
    auto* game = static_cast<BrowserGame*>(arg);
    if (game->pass() == Pass::Continue)
        return;
    emscripten_cancel_main_loop();
    std::unique_ptr<BrowserGame> finished(game);
    playing = nullptr;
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

void playInBrowser(BrowserGame game)
{
    playing = new BrowserGame(std::move(game));
    // 0 frames a second: the browser's own animation frames pace the calls; no simulated
    // infinite loop, so the caller returns and the runtime lives on.
    emscripten_set_main_loop_arg(browserFrame, playing, 0, 0);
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

// The page's word on the lifecycle: 1 the foreground, 0 the background (the tab hidden, the page
// left, the window's focus lost, a phone held upright).
extern "C" EMSCRIPTEN_KEEPALIVE void letterhunt_lifecycle(int foreground)
{
    if (desktop::playing)
        desktop::playing->lifecycle(
            foreground ? desktop::Lifecycle::Foreground : desktop::Lifecycle::Background);
}

// The game's state line ("scene=... paused=N ..."), valid until the next call; empty once the game
// has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* letterhunt_state()
{
    static std::string line;
    line = desktop::playing ? desktop::playing->state() : std::string();
    return line.c_str();
}
