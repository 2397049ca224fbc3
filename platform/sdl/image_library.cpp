#include "platform/sdl/image_library.h"

namespace desktop {

namespace {

const engine::LoadedCalls<ImageCalls>& loaded()
{
    static const engine::LoadedCalls<ImageCalls> table = [] {
        engine::LoadedCalls<ImageCalls> loaded;
#ifdef LETTERHUNT_LATE_IMAGE
        engine::SharedLibrary library(LETTERHUNT_LATE_IMAGE);
        LETTERHUNT_IMAGE_CALLS(LETTERHUNT_CALL_FIND)
        if (!library.problem().empty()) {
            loaded.problem = "SDL2_image cannot be loaded: " + library.problem();
            return loaded;
        }
#else
        LETTERHUNT_IMAGE_CALLS(LETTERHUNT_CALL_LINK)
#endif
        // Its readers start themselves when first used; PNG is asked for only to have the
        // library ready before the first picture it is handed.
        loaded.calls.IMG_Init(IMG_INIT_PNG);
        return loaded;
    }();
    return table;
}

}

const ImageCalls* imageCalls()
{
    return loaded().get();
}

const std::string& imageProblem()
{
    return loaded().problem;
}

}
