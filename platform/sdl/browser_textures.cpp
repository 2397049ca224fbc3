// The pictures the page decoded itself (the WebAssembly build only): their textures are made
// from the page's pixels, in the store's format, without reading the files or decoding here;
// an opaque one is uploaded from the page's own copy of its pixels.
#include "platform/sdl/textures.h"

#include "engine/acquisitions.h"
#include "engine/quoted_text.h"
#include "engine/texture_cache.h"
#include "platform/sdl/browser_assets.h"
#include "platform/sdl/note.h"
#include <SDL.h>
#include <memory>

namespace desktop {

bool TextureStore::startFromPage(const engine::Texture& texture)
{
    const int w = int(texture.size.width), h = int(texture.size.height);
    if (w < 1 || h < 1 || w > 4096 || h > 4096)
        return false;
    // The store's picture format, as the decoders write it. A texture filled once and never
    // locked keeps no copy of its pixels on this side, as a streaming one would.
    TexturePtr made(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, w, h));
    if (!made)
        return false;
    // An opaque picture goes from the page's pixels straight into the texture: no copy here.
    bool uploaded = SDL_GL_BindTexture(made.get(), nullptr, nullptr) == 0;
    if (uploaded) {
        uploaded = uploadFromPage(texture.name, w, h);
        SDL_GL_UnbindTexture(made.get());
    }
    PagePixels given = uploaded ? PagePixels::Opaque : PagePixels::None;
    // One with alpha is copied here, for the map of its tiles. The buffer is taken uninitialised:
    // the page writes every pixel.
    std::unique_ptr<std::uint8_t[]> pixels;
    if (!uploaded) {
        pixels.reset(new std::uint8_t[std::size_t(w) * std::size_t(h) * 4]);
        given = pixelsFromPage(texture.name, pixels.get(), w * 4, w, h);
        if (given == PagePixels::None)
            return false;
    }
    if (!engine::admit(m_gate, engine::Acquisition::Decode, texture.name)) {
        note("textures: cannot decode %s; drawing a placeholder", engine::shownName(texture.name).c_str());
        return true;
    }
    if (pixels && SDL_UpdateTexture(made.get(), nullptr, pixels.get(), w * 4) != 0) {
        note("textures: cannot make the texture of %s (%s); drawing a placeholder",
            engine::shownName(texture.name).c_str(), SDL_GetError());
        return true;
    }
    // Opaque pictures are copied without blending, as the decoded ones are.
    SDL_SetTextureBlendMode(
        made.get(), given == PagePixels::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Its tiles are mapped in a frame of their own (drawn before that, it is drawn whole).
    if (given == PagePixels::Translucent)
        m_untiled.push_back({ texture.id, made.get(), std::move(pixels), w, h });
    m_copies[texture.id] = std::move(made);
    return true;
}

}
