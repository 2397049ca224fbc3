// The SDL2_ttf functions the desktop's fonts and labels call, through a table: where the library
// is opened on first use (cmake/late_library.cmake), the program loads SDL2_ttf, with FreeType,
// HarfBuzz and Graphite behind it, only when it first opens a font; a title menu without labels
// is shown without them. SDL2_ttf is started (TTF_Init) when the table is filled and stays
// started for the rest of the run, as the library stays loaded.
#pragma once

#include "engine/shared_library.h"
#include <SDL_ttf.h>
#include <string>

#define LETTERHUNT_TTF_CALLS(X)                                                                              \
    X(TTF_CloseFont)                                                                                         \
    X(TTF_FontHeight)                                                                                        \
    X(TTF_Init)                                                                                              \
    X(TTF_OpenFont)                                                                                          \
    X(TTF_OpenFontRW)                                                                                        \
    X(TTF_RenderUTF8_Blended)                                                                                \
    X(TTF_SizeUTF8)

namespace desktop {

struct TtfCalls {
    LETTERHUNT_TTF_CALLS(LETTERHUNT_CALL_SLOT)
};

// The table, filled and SDL2_ttf started on the first call: get() is null when SDL2_ttf cannot
// be loaded or started, and the problem says which and why.
[[nodiscard]] const engine::LoadedCalls<TtfCalls>& ttfLibrary();

// The table, for code that holds a font opened through it (the library is then loaded).
[[nodiscard]] inline const TtfCalls& ttf()
{
    return *ttfLibrary().ifOk();
}

}
