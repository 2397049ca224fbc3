#include "platform/sdl/ttf_library.h"

namespace desktop {

namespace {

const engine::LoadedCalls<TtfCalls>& loaded()
{
    static const engine::LoadedCalls<TtfCalls> table = [] {
        engine::LoadedCalls<TtfCalls> loaded;
#ifdef LETTERHUNT_LATE_TTF
        engine::SharedLibrary library(LETTERHUNT_LATE_TTF);
        LETTERHUNT_TTF_CALLS(LETTERHUNT_CALL_FIND)
        if (!library.problem().empty()) {
            loaded.problem = "SDL2_ttf cannot be loaded: " + library.problem();
            return loaded;
        }
#else
        LETTERHUNT_TTF_CALLS(LETTERHUNT_CALL_LINK)
#endif
        if (loaded.calls.TTF_Init() != 0)
            loaded.problem = std::string("SDL2_ttf cannot be started: ") + SDL_GetError();
        return loaded;
    }();
    return table;
}

}

const TtfCalls* ttfCalls()
{
    return loaded().get();
}

const std::string& ttfProblem()
{
    return loaded().problem;
}

}
