// realtime_check ASSETS: plays the game in real time in a window of SDL's dummy video driver
// while another thread feeds it events as a user would: a click on the title menu's play button,
// then the back key twice (level select to title menu, title menu ends the game). Exits with the
// game's status, or 3 if the game had to be closed because it did not end by itself.
#include "platform/sdl/desktop.h"
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

void push(SDL_Event e)
{
    SDL_PushEvent(&e);
}

void click(int x, int y)
{
    SDL_Event e {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    push(e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
}

void backKey()
{
    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    push(e);
}

}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::atomic<bool> done { false }, forced { false };
    std::thread user([&] {
        using namespace std::chrono_literals;
        std::this_thread::sleep_for(1s);
        click(482, 768 - 229); // the play button, in window points (origin top left)
        std::this_thread::sleep_for(2s);
        backKey(); // level select: back to the title menu
        std::this_thread::sleep_for(500ms);
        backKey(); // title menu: the game ends
        for (int i = 0; i < 100 && !done; ++i)
            std::this_thread::sleep_for(100ms);
        if (!done) {
            forced = true;
            SDL_Event quit {};
            quit.type = SDL_QUIT;
            push(quit);
        }
    });
    int status = 1;
    if (auto window
        = desktop::Desktop::start(desktop::Display::Window, desktop::Clock::Real, { argv[1], 1024, 768 }))
        status = window->playRealTime(1);
    done = true;
    user.join();
    return forced ? 3 : status;
}
