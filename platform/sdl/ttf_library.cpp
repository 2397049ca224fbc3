/*
 * Fills one table of SDL2_ttf functions and starts the library through that same table, so a
 * failed start reaches the caller as a Problem.
 */
#include "platform/sdl/ttf_library.h"

// Where the build links SDL2_ttf, no file is opened.
#ifndef LETTERHUNT_LATE_TTF
#define LETTERHUNT_LATE_TTF nullptr
#endif

namespace desktop {

namespace {

engine::Result<> start(const TtfCalls& ttf)
{
    if (ttf.TTF_Init() != 0)
        return engine::Problem { std::string("SDL2_ttf cannot be started: ") + SDL_GetError() };
    return {};
}

}

const engine::LoadedCalls<TtfCalls>& ttfLibrary()
{
    // A function-local static: loading and TTF_Init are tried once, and a failure is kept for
    // later calls too.
    static const auto table = engine::loadCalls<TtfCalls>(
        "SDL2_ttf", LETTERHUNT_LATE_TTF, LETTERHUNT_CALL_STEPS(LETTERHUNT_TTF_CALLS), start);
    return table;
}

}
