#include "platform/sdl/fontconfig_library.h"

// Where the build links fontconfig, no file is opened.
#ifndef LETTERHUNT_LATE_FONTCONFIG
#define LETTERHUNT_LATE_FONTCONFIG nullptr
#endif

namespace desktop {

const engine::LoadedCalls<FontconfigCalls>& fontconfigLibrary()
{
    static const auto table = engine::loadCalls<FontconfigCalls>(
        "fontconfig", LETTERHUNT_LATE_FONTCONFIG, LETTERHUNT_CALL_STEPS(LETTERHUNT_FONTCONFIG_CALLS));
    return table;
}

}
