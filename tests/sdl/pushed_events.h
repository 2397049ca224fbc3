// Events a check program puts on SDL's queue as a user's would arrive: for programs that drive the
// real-time loop in a window of SDL's dummy video driver.
#pragma once

#include <SDL.h>

namespace sdltest {

// A left click at window point (x, y): the button pressed and released there.
inline void pushClick(int x, int y)
{
    SDL_Event e {};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

}
