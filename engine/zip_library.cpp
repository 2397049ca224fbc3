#include "engine/zip_library.h"

// Where the build links libzip, no file is opened.
#ifndef LETTERHUNT_LATE_ZIP
#define LETTERHUNT_LATE_ZIP nullptr
#endif

namespace engine {

const LoadedCalls<ZipCalls>& zipLibrary()
{
    static const auto table
        = loadCalls<ZipCalls>("libzip", LETTERHUNT_LATE_ZIP, LETTERHUNT_CALL_STEPS(LETTERHUNT_ZIP_CALLS));
    return table;
}

}
