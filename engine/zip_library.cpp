#include "engine/zip_library.h"

namespace engine {

namespace {

const LoadedCalls<ZipCalls>& loaded()
{
    static const LoadedCalls<ZipCalls> table = [] {
        LoadedCalls<ZipCalls> loaded;
#ifdef LETTERHUNT_LATE_ZIP
        SharedLibrary library(LETTERHUNT_LATE_ZIP);
        LETTERHUNT_ZIP_CALLS(LETTERHUNT_CALL_FIND)
        loaded.problem = library.problem();
#else
        LETTERHUNT_ZIP_CALLS(LETTERHUNT_CALL_LINK)
#endif
        return loaded;
    }();
    return table;
}

}

const ZipCalls* zipCalls()
{
    return loaded().get();
}

const std::string& zipProblem()
{
    return loaded().problem;
}

}
