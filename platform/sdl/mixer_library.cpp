#include "platform/sdl/mixer_library.h"

// Where the build links SDL2_mixer, no file is opened.
#ifndef LETTERHUNT_LATE_MIXER
#define LETTERHUNT_LATE_MIXER nullptr
#endif

namespace desktop {

const engine::LoadedCalls<MixerCalls>& mixerLibrary()
{
    static const auto table = engine::loadCalls<MixerCalls>(
        "SDL2_mixer", LETTERHUNT_LATE_MIXER, LETTERHUNT_CALL_STEPS(LETTERHUNT_MIXER_CALLS));
    return table;
}

}
