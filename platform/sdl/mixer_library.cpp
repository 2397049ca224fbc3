#include "platform/sdl/mixer_library.h"

namespace desktop {

namespace {

const engine::LoadedCalls<MixerCalls>& loaded()
{
    static const engine::LoadedCalls<MixerCalls> table = [] {
        engine::LoadedCalls<MixerCalls> loaded;
#ifdef LETTERHUNT_LATE_MIXER
        engine::SharedLibrary library(LETTERHUNT_LATE_MIXER);
        LETTERHUNT_MIXER_CALLS(LETTERHUNT_CALL_FIND)
        if (!library.problem().empty())
            loaded.problem = "SDL2_mixer cannot be loaded: " + library.problem();
#else
        LETTERHUNT_MIXER_CALLS(LETTERHUNT_CALL_LINK)
#endif
        return loaded;
    }();
    return table;
}

}

const MixerCalls* mixerCalls()
{
    return loaded().get();
}

const std::string& mixerProblem()
{
    return loaded().problem;
}

}
