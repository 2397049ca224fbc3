#include "platform/sdl/image_library.h"

// Where the build links SDL2_image, no file is opened.
#ifndef LETTERHUNT_LATE_IMAGE
#define LETTERHUNT_LATE_IMAGE nullptr
#endif

namespace desktop {

namespace {

// Its readers start themselves when first used; PNG is asked for only to have the library
// ready before the first picture it is handed.
engine::Result<> start(const ImageCalls& image)
{
    image.IMG_Init(IMG_INIT_PNG);
    return {};
}

}

const engine::LoadedCalls<ImageCalls>& imageLibrary()
{
    static const auto table = engine::loadCalls<ImageCalls>(
        "SDL2_image", LETTERHUNT_LATE_IMAGE, LETTERHUNT_CALL_STEPS(LETTERHUNT_IMAGE_CALLS), start);
    return table;
}

}
