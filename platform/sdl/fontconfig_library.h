// The fontconfig functions the desktop's fonts call to find a font file for a family name,
// through a table: where the library is opened on first use (cmake/late_library.cmake), the
// program loads fontconfig (and the FreeType and XML libraries behind it) only when it first
// looks for a font. A browser has no fontconfig; this file is not built there.
#pragma once

#include "engine/shared_library.h"
#include <fontconfig/fontconfig.h>
#include <string>

#define LETTERHUNT_FONTCONFIG_CALLS(X)                                                                       \
    X(FcConfigSubstitute)                                                                                    \
    X(FcDefaultSubstitute)                                                                                   \
    X(FcFini)                                                                                                \
    X(FcFontMatch)                                                                                           \
    X(FcInit)                                                                                                \
    X(FcNameParse)                                                                                           \
    X(FcPatternAddString)                                                                                    \
    X(FcPatternDestroy)                                                                                      \
    X(FcPatternGetString)

namespace desktop {

struct FontconfigCalls {
    LETTERHUNT_FONTCONFIG_CALLS(LETTERHUNT_CALL_SLOT)
};

// The table, filled on the first call: get() is null when fontconfig cannot be loaded, and the
// problem says why.
[[nodiscard]] const engine::LoadedCalls<FontconfigCalls>& fontconfigLibrary();

}
