#include "platform/sdl/textures.h"

#include "engine/acquisitions.h"
#include "engine/particle_system.h"
#include "engine/services.h"
#include "engine/texture_cache.h"
#include "platform/sdl/note.h"
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <png.h>
#include <string>

namespace desktop {

namespace {

SurfacePtr newSurface(int w, int h)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

void putPixel(SDL_Surface* s, int x, int y, SDL_Color c)
{
    auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
    row[x * 4 + 0] = c.r;
    row[x * 4 + 1] = c.g;
    row[x * 4 + 2] = c.b;
    row[x * 4 + 3] = c.a;
}

SDL_Texture* toTexture(SDL_Renderer* r, SDL_Surface* s)
{
    if (!s)
        return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

constexpr int largestSide = 4096;

// A texture in the renderer's own pixel format that the software blitter copies without
// converting, or null.
TexturePtr newStreamingTexture(SDL_Renderer* r, int width, int height)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return nullptr;
    return TexturePtr(
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height));
}

// Decodes a PNG straight into a texture's own pixels: no intermediate surface, no format
// conversion, no extra copy. `made` is used when it has the image's size; otherwise a texture
// of the right size is made here. Null when libpng cannot read the image.
SDL_Texture* decodePng(SDL_Renderer* r, std::span<const std::uint8_t> png, TexturePtr made)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return nullptr;
    image.format = PNG_FORMAT_RGBA;
    int width = 0, height = 0;
    if (made)
        SDL_QueryTexture(made.get(), nullptr, nullptr, &width, &height);
    if (png_uint_32(width) != image.width || png_uint_32(height) != image.height) {
        made.reset();
        if (image.width <= png_uint_32(largestSide) && image.height <= png_uint_32(largestSide))
            made = newStreamingTexture(r, int(image.width), int(image.height));
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (!made || SDL_LockTexture(made.get(), nullptr, &pixels, &pitch) != 0) {
        png_image_free(&image);
        return nullptr;
    }
    bool ok = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
    SDL_UnlockTexture(made.get());
    png_image_free(&image);
    if (!ok)
        return nullptr;
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    return made.release();
}

// SDL2_image's readers on bytes in memory; `type` is the file's extension, as SDL2_image takes
// it from a file name. Null when they cannot read it.
SDL_Texture* decodeWithSdlImage(SDL_Renderer* r, std::span<const std::uint8_t> bytes, const char* type)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SurfacePtr surface(rw ? IMG_LoadTyped_RW(rw, 1, type) : nullptr);
    return toTexture(r, surface.get());
}

}

TextureStore::TextureStore(SDL_Renderer* renderer)
    : m_renderer(renderer)
{
    // Smooth scaling for the pictures, which are drawn at the window's scale.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SurfacePtr s = newSurface(32, 32)) {
        SDL_LockSurface(s.get());
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool odd = ((x / 8) + (y / 8)) % 2 != 0;
                putPixel(
                    s.get(), x, y, odd ? SDL_Color { 128, 128, 128, 255 } : SDL_Color { 255, 0, 255, 255 });
            }
        SDL_UnlockSurface(s.get());
        m_checker.reset(toTexture(m_renderer, s.get()));
    }
    if (SurfacePtr s = newSurface(32, 32)) {
        SDL_LockSurface(s.get());
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float dx = (float(x) + 0.5f - 16) / 16, dy = (float(y) + 0.5f - 16) / 16;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = d >= 1 ? 0 : (1 - d) * (1 - d);
                putPixel(s.get(), x, y, { 255, 255, 255, std::uint8_t(std::lround(a * 255)) });
            }
        SDL_UnlockSurface(s.get());
        m_dot.reset(toTexture(m_renderer, s.get()));
    }
}

TextureStore::~TextureStore() = default;

SDL_Texture* TextureStore::remember(const engine::Texture& texture, SDL_Texture* decoded)
{
    m_copies.emplace(texture.id, TexturePtr(decoded));
    return decoded ? decoded : m_checker.get();
}

void TextureStore::forget(const engine::Texture& texture)
{
    m_copies.erase(texture.id);
}

void TextureStore::forgetAll()
{
    m_copies.clear();
}

SDL_Texture* TextureStore::decodeFile(const engine::Texture& texture)
{
    // The texture is made, at the size the engine read from the header, before the file is:
    // the file's bytes are then the newest block and go back to the top of the heap, instead
    // of leaving a hole between pictures' pixels that makes the allocator hand the pixel memory
    // of released pictures back to the system, to be faulted in again at the next level.
    if (!engine::admit(m_gate, engine::Acquisition::Texture, texture.name)) {
        note("textures: cannot make the texture of %s; drawing a placeholder", texture.name.c_str());
        return nullptr;
    }
    TexturePtr made = newStreamingTexture(m_renderer, int(texture.size.width), int(texture.size.height));
    engine::AssetBytes bytes = m_assets->read(texture.name);
    if (!bytes.ok()) {
        note("textures: cannot read %s (%s); drawing a placeholder", texture.name.c_str(),
            std::string(engine::assetErrorText(bytes.error())).c_str());
        return nullptr;
    }
    if (!engine::admit(m_gate, engine::Acquisition::Decode, texture.name)) {
        note("textures: cannot decode %s; drawing a placeholder", texture.name.c_str());
        return nullptr;
    }
    SDL_Texture* decoded = decodePng(m_renderer, bytes.bytes(), std::move(made));
    if (!decoded) {
        // Anything libpng refuses gets a second chance through SDL_image's own readers.
        auto dot = texture.name.rfind('.');
        std::string type = dot == std::string::npos ? std::string() : texture.name.substr(dot + 1);
        decoded = decodeWithSdlImage(m_renderer, bytes.bytes(), type.empty() ? nullptr : type.c_str());
    }
    if (!decoded)
        note("textures: cannot decode %s (%s); drawing a placeholder", texture.name.c_str(), SDL_GetError());
    return decoded;
}

SDL_Texture* TextureStore::forImage(const engine::Texture& texture)
{
    if (texture.placeholder || texture.origin != engine::TextureOrigin::AssetFile)
        return m_checker.get();
    if (auto found = m_copies.find(texture.id); found != m_copies.end())
        return found->second ? found->second.get() : m_checker.get();
    if (!m_assets)
        return m_checker.get();
    return remember(texture, decodeFile(texture));
}

SDL_Texture* TextureStore::forParticles(const engine::ParticleSystem& system)
{
    const auto& texture = system.texture();
    if (!texture)
        return m_dot.get();
    if (texture->origin == engine::TextureOrigin::AssetFile)
        return forImage(*texture);
    if (auto found = m_copies.find(texture->id); found != m_copies.end())
        return found->second ? found->second.get() : m_checker.get();
    SDL_Texture* decoded = engine::admit(m_gate, engine::Acquisition::Decode, texture->name)
        ? decodeWithSdlImage(m_renderer, system.embeddedPng(), nullptr)
        : nullptr;
    if (!decoded)
        note("textures: cannot decode the image inside %s (%s); drawing a placeholder", texture->name.c_str(),
            SDL_GetError());
    return remember(*texture, decoded);
}

}
