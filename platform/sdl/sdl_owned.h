// Owning handles for SDL objects: unique_ptr with the matching SDL release call. Only forward
// declarations here, so a back-end header can hold SDL objects without including SDL.
#pragma once

#include <memory>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace desktop {

struct SdlRelease {
    void operator()(SDL_Window* p) const;
    void operator()(SDL_Renderer* p) const;
    void operator()(SDL_Texture* p) const;
    void operator()(SDL_Surface* p) const;
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlRelease>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlRelease>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlRelease>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlRelease>;

}
