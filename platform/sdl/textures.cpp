#include "platform/sdl/textures.h"

#include "engine/acquisitions.h"
#include "engine/particle_system.h"
#include "engine/quoted_text.h"
#include "engine/services.h"
#include "engine/texture_cache.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/note.h"
#include "platform/sdl/png_split.h"
#include "platform/sdl/speed_switch.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <optional>
#include <png.h>
#include <string>
#include <utility>
#include <vector>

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

// Pictures are kept in the byte order of the software target (ARGB8888 on a little-endian
// machine), so that an opaque one is copied row by row without converting, four times faster
// than from RGBA.
constexpr Uint32 pictureFormat = SDL_PIXELFORMAT_BGRA32;

// A texture in that format, or null.
TexturePtr newStreamingTexture(SDL_Renderer* r, int width, int height)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return nullptr;
    return TexturePtr(SDL_CreateTexture(r, pictureFormat, SDL_TEXTUREACCESS_STREAMING, width, height));
}

// The pure part of a decode, which a worker thread runs: PNG bytes into `pixels` (BGRA, `pitch`
// bytes a row) of a picture of `width` x `height`. Fails when libpng cannot read the bytes or
// the picture is of another size.
enum class Decoded { Failed, Translucent, Opaque };

Decoded decodePngInto(std::span<const std::uint8_t> png, void* pixels, int pitch, int width, int height)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return Decoded::Failed;
    // The file's own format: without an alpha channel or a transparent colour every pixel is opaque.
    bool opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    bool ok = false;
    if (image.width == png_uint_32(width) && image.height == png_uint_32(height)) {
        image.format = PNG_FORMAT_BGRA;
        ok = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
    }
    png_image_free(&image);
    return !ok ? Decoded::Failed : opaque ? Decoded::Opaque : Decoded::Translucent;
}

// Whether a picture is worth decoding by png_split.h rather than libpng: a large one that decoder
// takes, with a worker to help when it runs its stages on two threads.
bool worthSplitting(const DecodePool& pool, std::span<const std::uint8_t> png, int width, int height)
{
    return (pool.workers() > 0 || !splitUsesHelper()) && width * height >= 256 * 256
        && canDecodeSplit(png, width, height);
}

// Such a picture decoded so, its rows inflated where `rows` says (none: not such a picture), with
// `scratch` from the caller. Failed on any fault, which libpng then judges.
Decoded decodeLarge(DecodePool& pool, std::span<const std::uint8_t> png, std::optional<RowsIn> rows,
    std::span<std::uint8_t> scratch, void* pixels, int pitch, int width, int height)
{
    if (!rows)
        return Decoded::Failed;
    RunBeside beside = [&pool](std::function<void()> job, std::function<void()> here) {
        // Next in the queue, so that it starts while this stage runs, not after it.
        std::uint64_t ticket = pool.submit(std::move(job), DecodePool::Order::Next);
        here();
        pool.wait(ticket);
    };
    if (!decodeSplit(png, scratch, pixels, pitch, width, height, beside, *rows))
        return Decoded::Failed;
    return png[25] == 6 ? Decoded::Translucent : Decoded::Opaque;
}

// Opaque pictures are copied without blending (much cheaper in software); the renderer blends
// them only while they are faded.
void setBlending(SDL_Texture* texture, Decoded decoded)
{
    SDL_SetTextureBlendMode(texture, decoded == Decoded::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Decodes a PNG into a texture of its own size, on this thread. Null when libpng cannot read it.
SDL_Texture* decodePng(SDL_Renderer* r, std::span<const std::uint8_t> png)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return nullptr;
    int width = int(std::min(image.width, png_uint_32(largestSide + 1)));
    int height = int(std::min(image.height, png_uint_32(largestSide + 1)));
    png_image_free(&image);
    TexturePtr made = newStreamingTexture(r, width, height);
    void* pixels = nullptr;
    int pitch = 0;
    if (!made || SDL_LockTexture(made.get(), nullptr, &pixels, &pitch) != 0)
        return nullptr;
    Decoded decoded = decodePngInto(png, pixels, pitch, width, height);
    SDL_UnlockTexture(made.get());
    if (decoded == Decoded::Failed)
        return nullptr;
    setBlending(made.get(), decoded);
    return made.release();
}

// SDL2_image's readers on bytes in memory; `type` is the file's extension, as SDL2_image takes
// it from a file name. Null when they cannot read it, or when SDL2_image cannot be loaded (said
// once, and set as SDL's error for the caller's line).
SDL_Texture* decodeWithSdlImage(SDL_Renderer* r, std::span<const std::uint8_t> bytes, const char* type)
{
    const ImageCalls* image = imageLibrary().ifOk();
    if (!image) {
        static bool said = false;
        if (!std::exchange(said, true))
            note("textures: %s; pictures only it reads are placeholders", imageLibrary().problem().c_str());
        SDL_SetError("SDL2_image is not loaded");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SurfacePtr surface(rw ? image->IMG_LoadTyped_RW(rw, 1, type) : nullptr);
    return toTexture(r, surface.get());
}

}

TextureStore::TextureStore(SDL_Renderer* renderer)
    : m_renderer(renderer)
    , m_ownDecoder(switchedOn(SpeedUp::OwnDecoder))
    , m_pool(DecodePool::defaultWorkers())
{
    SDL_RendererInfo info {};
    m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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

TextureStore::~TextureStore()
{
    // The workers write into the pending pictures' textures: they finish before those go.
    takeBackAll();
}

SDL_Texture* TextureStore::remember(const engine::Texture& texture, SDL_Texture* decoded)
{
    m_copies.emplace(texture.id, TexturePtr(decoded));
    return decoded ? decoded : m_checker.get();
}

void TextureStore::forget(const engine::Texture& texture)
{
    std::erase(m_queued, &texture);
    takeBack(texture.id);
    if (auto found = m_copies.find(texture.id); found != m_copies.end()) {
        SDL_Texture* gone = found->second.get();
        if (auto scaled = m_scaled.find(gone); scaled != m_scaled.end()) {
            m_tiles.erase(scaled->second.copy.get());
            m_scaled.erase(scaled);
        }
        if (auto part = m_parts.find(gone); part != m_parts.end()) {
            m_tiles.erase(part->second.copy.get());
            m_parts.erase(part);
        }
        m_tiles.erase(gone);
        keepUnused(std::move(found->second));
        m_copies.erase(found);
    }
}

void TextureStore::forgetAll()
{
    m_queued.clear();
    takeBackAll();
    m_tiles.clear();
    m_parts.clear();
    m_scaled.clear();
    m_copies.clear();
    m_unused.clear();
}

// One picture of a batch: its bytes and its texture, locked, being decoded into by a worker.
struct TextureStore::Decoding {
    const engine::Texture* texture { nullptr };
    std::optional<engine::AssetBytes> file;
    TexturePtr made;
    void* pixels { nullptr };
    int pitch { 0 };
    Decoded decoded { Decoded::Failed };
    std::optional<TileMap> tiles;
    // For a large picture decoded by png_split.h; left uninitialised, as the decoder writes it
    // all before reading it, so that taking it costs the game's thread no pass over it.
    std::unique_ptr<std::uint8_t[]> scratch;
    std::size_t scratchBytes { 0 };
    std::optional<RowsIn> rows; // where a large picture's rows are inflated, if it is one
    std::uint64_t ticket { 0 };
};

void TextureStore::start(std::span<const engine::Texture* const> textures, Spare spare)
{
    if (!m_assets)
        return;
    for (const engine::Texture* texture : textures) {
        if (texture->placeholder || texture->origin != engine::TextureOrigin::AssetFile
            || m_copies.count(texture->id))
            continue;
        // Marked at once, so a picture drawn twice in the frame is read once.
        m_copies.emplace(texture->id, nullptr);
        if (!engine::admit(m_gate, engine::Acquisition::Texture, texture->name)) {
            note("textures: cannot make the texture of %s; drawing a placeholder",
                engine::shownName(texture->name).c_str());
            continue;
        }
#ifdef __EMSCRIPTEN__
        if (startFromPage(*texture))
            continue;
#endif
        auto d = std::make_unique<Decoding>();
        d->texture = texture;
        // The texture is made, at the size the engine read from the header, before the file is
        // read: the file's bytes are then the newest block and go back to the top of the heap,
        // instead of leaving a hole between pictures' pixels that makes the allocator hand the
        // pixel memory of released pictures back to the system, to be faulted in again later.
        d->made = takeUnused(int(texture->size.width), int(texture->size.height));
        if (!d->made)
            d->made = newStreamingTexture(m_renderer, int(texture->size.width), int(texture->size.height));
        d->file.emplace(m_assets->read(texture->name));
        if (!d->file->ok()) {
            note("textures: cannot read %s (%s); drawing a placeholder",
                engine::shownName(texture->name).c_str(),
                std::string(engine::assetErrorText(d->file->error())).c_str());
            continue;
        }
        if (!engine::admit(m_gate, engine::Acquisition::Decode, texture->name)) {
            note("textures: cannot decode %s; drawing a placeholder",
                engine::shownName(texture->name).c_str());
            continue;
        }
        // Scratch memory is taken here, on this thread, right after the file's bytes, and given back
        // with them: kept out of the workers' own heaps, it leaves no holes there.
        int w = int(texture->size.width), h = int(texture->size.height);
        bool locked = d->made && SDL_LockTexture(d->made.get(), nullptr, &d->pixels, &d->pitch) == 0;
        if (locked && m_ownDecoder && worthSplitting(m_pool, d->file->bytes(), w, h)) {
            d->rows = rowsPlacement(d->file->bytes(), w, h, d->pitch, spare);
            d->scratchBytes = splitScratchBytes(d->file->bytes(), w, h, *d->rows);
            if (d->scratchBytes > 0)
                d->scratch.reset(new std::uint8_t[d->scratchBytes]);
        }
        if (locked) {
            Decoding* job = d.get();
            int width = int(texture->size.width), height = int(texture->size.height);
            DecodePool* pool = &m_pool;
            d->ticket = m_pool.submit([job, width, height, pool] {
                job->decoded = decodeLarge(*pool, job->file->bytes(), job->rows,
                    { job->scratch.get(), job->scratchBytes }, job->pixels, job->pitch, width, height);
                if (job->decoded == Decoded::Failed)
                    job->decoded = decodePngInto(job->file->bytes(), job->pixels, job->pitch, width, height);
                if (job->decoded == Decoded::Translucent)
                    job->tiles = mapTiles(job->pixels, job->pitch, width, height);
            });
        }
        m_pending.emplace(texture->id, std::move(d));
    }
}

void TextureStore::takeBack(std::uint64_t id)
{
    auto found = m_pending.find(id);
    if (found == m_pending.end())
        return;
    std::unique_ptr<Decoding> d = std::move(found->second);
    m_pending.erase(found);
    if (d->pixels) {
        m_pool.wait(d->ticket);
        SDL_UnlockTexture(d->made.get());
    }
    m_copies[id].reset(finish(*d));
}

void TextureStore::takeBackAll()
{
    while (!m_pending.empty())
        takeBack(m_pending.begin()->first);
}

void TextureStore::prepare(std::span<const engine::Texture* const> textures, Spare spare)
{
    keepUnusedFor(textures);
    start(textures, spare);
    // Taken back in the frame's order, whichever finished first.
    for (const engine::Texture* texture : textures)
        takeBack(texture->id);
    returnIfDue();
}

SDL_Texture* TextureStore::finish(Decoding& d)
{
    if (d.decoded != Decoded::Failed) {
        setBlending(d.made.get(), d.decoded);
        if (d.tiles)
            m_tiles[d.made.get()] = std::move(*d.tiles);
        return d.made.release();
    }
    // A picture whose size is not the header's, then anything libpng refuses, gets a second
    // chance: decoded at its own size, then through SDL_image's own readers.
    d.made.reset();
    SDL_Texture* decoded = decodePng(m_renderer, d.file->bytes());
    if (!decoded) {
        const std::string& name = d.texture->name;
        auto dot = name.rfind('.');
        std::string type = dot == std::string::npos ? std::string() : name.substr(dot + 1);
        decoded = decodeWithSdlImage(m_renderer, d.file->bytes(), type.empty() ? nullptr : type.c_str());
    }
    if (!decoded)
        note("textures: cannot decode %s (%s); drawing a placeholder",
            engine::shownName(d.texture->name).c_str(), SDL_GetError());
    return decoded;
}

SDL_Texture* TextureStore::forImage(const engine::Texture& texture)
{
    if (texture.placeholder || texture.origin != engine::TextureOrigin::AssetFile)
        return m_checker.get();
    takeBack(texture.id);
    if (auto found = m_copies.find(texture.id); found != m_copies.end())
        return found->second ? found->second.get() : m_checker.get();
    if (!m_assets)
        return m_checker.get();
    const engine::Texture* one = &texture;
    prepare({ &one, 1 });
    return forImage(texture);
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
    // With libpng as every picture, then through SDL_image's own readers.
    SDL_Texture* decoded = nullptr;
    if (engine::admit(m_gate, engine::Acquisition::Decode, texture->name)) {
        decoded = decodePng(m_renderer, system.embeddedPng());
        if (!decoded)
            decoded = decodeWithSdlImage(m_renderer, system.embeddedPng(), nullptr);
    }
    if (!decoded)
        note("textures: cannot decode the image inside %s (%s); drawing a placeholder",
            engine::shownName(texture->name).c_str(), SDL_GetError());
    return remember(*texture, decoded);
}

}
