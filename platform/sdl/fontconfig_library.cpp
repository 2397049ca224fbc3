#include "platform/sdl/fontconfig_library.h"

namespace desktop {

namespace {

const engine::LoadedCalls<FontconfigCalls>& loaded()
{
    static const engine::LoadedCalls<FontconfigCalls> table = [] {
        engine::LoadedCalls<FontconfigCalls> loaded;
#ifdef LETTERHUNT_LATE_FONTCONFIG
        engine::SharedLibrary library(LETTERHUNT_LATE_FONTCONFIG);
        LETTERHUNT_FONTCONFIG_CALLS(LETTERHUNT_CALL_FIND)
        if (!library.problem().empty())
            loaded.problem = "fontconfig cannot be loaded: " + library.problem();
#else
        LETTERHUNT_FONTCONFIG_CALLS(LETTERHUNT_CALL_LINK)
#endif
        return loaded;
    }();
    return table;
}

}

const FontconfigCalls* fontconfigCalls()
{
    return loaded().get();
}

const std::string& fontconfigProblem()
{
    return loaded().problem;
}

}
