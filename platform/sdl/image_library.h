// The SDL2_image functions the desktop calls, through a table: SDL2_image is only the second
// reader of a picture libpng refuses (pictures are decoded with libpng, platform/sdl/textures.h,
// and screenshots written with it, png_file.h). Where the library is opened on first use
// (cmake/late_library.cmake), the program loads it, with the JPEG, TIFF and WebP libraries
// behind it, only when such a picture turns up. IMG_Init is called when the table is filled.
#pragma once

#include "engine/shared_library.h"
#include <SDL_image.h>
#include <string>

#define LETTERHUNT_IMAGE_CALLS(X)                                                                            \
    X(IMG_Init)                                                                                              \
    X(IMG_LoadTyped_RW)

namespace desktop {

struct ImageCalls {
    LETTERHUNT_IMAGE_CALLS(LETTERHUNT_CALL_SLOT)
};

// The table, filled on the first call (from any thread): get() is null when SDL2_image cannot
// be loaded, and the problem says why.
[[nodiscard]] const engine::LoadedCalls<ImageCalls>& imageLibrary();

}
