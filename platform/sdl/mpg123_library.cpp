#include "platform/sdl/mpg123_library.h"

// Where the build links libmpg123, no file is opened.
#ifndef LETTERHUNT_LATE_MPG123
#define LETTERHUNT_LATE_MPG123 nullptr
#endif

namespace desktop {

const engine::LoadedCalls<Mpg123Calls>& mpg123Library()
{
    static const auto table = engine::loadCalls<Mpg123Calls>(
        "libmpg123", LETTERHUNT_LATE_MPG123, LETTERHUNT_CALL_STEPS(LETTERHUNT_MPG123_CALLS));
    return table;
}

}
