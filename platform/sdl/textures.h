// GPU copies of the engine's textures for one SDL renderer, kept by texture id. A file image is
// read whole through the engine's asset source the first time it is drawn (or asked for ahead,
// by prefetch) and decoded from those bytes, once: the pictures are read one after another, in
// the order given, on the caller's thread, and decoded side by side on worker threads
// (decode_pool.h) straight into their textures, each taken back in the order it is drawn. The copy is shared
// by every sprite using the image and freed when the engine says it let the texture go (forget). Placeholder
// textures and images that cannot be read or decoded are drawn as a magenta and grey 32 x 32 checker (the
// failure noted once). Particle textures may come embedded in their definition, or be the built-in soft dot.
#pragma once

#include "platform/sdl/decode_pool.h"
#include "platform/sdl/png_split.h"
#include "platform/sdl/sdl_owned.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class AcquisitionGate;
class AssetSource;
struct Texture;
class ParticleSystem;
}

namespace desktop {

// Which parts of a large picture show: squares of `side` pixels, row by row, each wholly clear
// (alpha 0), wholly solid (alpha 255) or mixed. A renderer copies only the parts that show, and
// the solid ones without blending.
struct TileMap {
    enum class Kind : std::uint8_t { Clear, Solid, Mixed };
    static constexpr int side = 64;
    int columns { 0 }, rows { 0 };
    std::vector<Kind> kinds;
    [[nodiscard]] Kind at(int column, int row) const { return kinds[std::size_t(row * columns + column)]; }
};

// The tiles of BGRA (or RGBA) pixels, or nothing when the picture is small or has too few clear
// or solid tiles to be worth copying in parts.
[[nodiscard]] std::optional<TileMap> mapTiles(const void* pixels, int pitch, int width, int height);
// Whether a picture of `width` x `height` is large enough to have tiles at all.
[[nodiscard]] bool tileable(int width, int height);
// `map`, or nothing when too few of its tiles are clear or solid to be worth copying in parts.
[[nodiscard]] std::optional<TileMap> worthCopyingInParts(TileMap map);

// A rectangle of whole pixels.
struct PixelRect {
    int x { 0 }, y { 0 }, w { 0 }, h { 0 };
    bool operator==(const PixelRect&) const = default;
};

class TextureStore {
public:
    // The renderer is not owned and must outlive the store.
    explicit TextureStore(SDL_Renderer* renderer);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Where file images' bytes come from, or null: then they draw as the checker, unremembered.
    void setAssets(engine::AssetSource* assets) { m_assets = assets; }

    // Asked before each image is decoded and each texture made (null: none); a refused one
    // draws as the checker.
    void setGate(engine::AcquisitionGate* gate) { m_gate = gate; }

    // Reads and decodes, all at once, the file images among `textures` that have no copy yet,
    // so that a frame that shows several new pictures waits for the slowest, not for the sum;
    // `spare` says whether they are decoded the fastest way or the way that holds least memory.
    void prepare(std::span<const engine::Texture* const> textures, Spare spare = Spare::Time);
    // Queues the file images among `textures` that have no copy yet, to be read and decoded
    // ahead of their first draw: a scene coming in behind a fade is decoded while the fade is
    // drawn. startAhead reads the next few and hands them to the workers without waiting;
    // prepare and forImage take each back, waiting only for one not finished yet.
    void decodeAhead(std::span<const engine::Texture* const> textures);
    // Starts queued pictures for about a frame's share of this thread's time, one at least. True
    // when the share went on a large picture.
    bool startAhead();
    // How many pictures are queued or being decoded ahead, not taken back yet.
    [[nodiscard]] std::size_t ahead() const { return m_queued.size() + m_pending.size(); }

    // Never null while the renderer works: a texture that cannot be had gives the checker.
    [[nodiscard]] SDL_Texture* forImage(const engine::Texture& texture);
    [[nodiscard]] SDL_Texture* forParticles(const engine::ParticleSystem& system);
    [[nodiscard]] SDL_Texture* checker() const { return m_checker.get(); }
    // One of this store's textures drawn at `width` x `height` pixels, not its own size: with a
    // software renderer, a copy scaled to that size once it was drawn at that size in the frame
    // before too (scaling in software costs many times a plain copy), else the texture itself.
    // `frame` counts the frames drawn.
    [[nodiscard]] SDL_Texture* atSize(SDL_Texture* texture, int width, int height, std::uint64_t frame);
    // The part `part` of one of this store's textures scaled to `width` x `height`:
    // a copy made once the same part was asked for at the same size in the frame before too (a
    // magnified view that stays put), else null. Copies not asked for in a frame are dropped by
    // dropPartsUnusedIn.
    [[nodiscard]] SDL_Texture* partAt(
        SDL_Texture* texture, const PixelRect& part, int width, int height, std::uint64_t frame);
    void dropPartsUnusedIn(std::uint64_t frame);
    // The tiles of one of this store's textures (or of a copy atSize or partAt made), if it has some.
    [[nodiscard]] const TileMap* tilesOf(const SDL_Texture* texture) const;

    // Frees what was made from `texture`; drawn again, it is read and decoded again. The texture
    // of a large picture is kept, unused, for the next picture of its size, which is decoded into
    // it instead of into a new one: SDL clears a new texture's memory on this thread as it makes
    // it, and memory handed back to the system costs a page fault for every page cleared again.
    // At most two pictures the size of a 1024 x 768 window are kept, and those that none of the
    // new pictures asked for can take go as soon as they are asked for.
    void forget(const engine::Texture& texture);
    void forgetAll();
    // Hands the memory freed pictures leave in the C library's heap back to the system, on a
    // worker: a level's pictures are a few MiB, which would otherwise stay resident. It is done
    // at the next frame (prepare), once the pictures it asks for are decoded and none are queued
    // or decoding ahead, so that it holds neither a worker nor the heap's lock while they are.
    void returnFreedMemory();
    // How many textures have a copy here (one that would not decode counts too).
    [[nodiscard]] std::size_t size() const { return m_copies.size(); }
    // How many textures are kept unused for the next pictures of their size.
    [[nodiscard]] std::size_t unused() const { return m_unused.size(); }

private:
    struct Decoding;
    SDL_Texture* remember(const engine::Texture& texture, SDL_Texture* decoded);
    // Reads and submits what `textures` needs, for a frame waiting on it or ahead of one; what was
    // submitted lands in m_pending.
    void start(std::span<const engine::Texture* const> textures, Spare spare);
    // Waits for the decode of texture `id`, if one is pending, and keeps its result.
    void takeBack(std::uint64_t id);
    void takeBackAll();
    [[nodiscard]] SDL_Texture* finish(Decoding& decoding);
    // In a browser: makes the texture of a picture the page decoded off its thread, from the
    // page's pixels and the page's map of its tiles, without reading its file; false when the
    // page has none of that size.
    [[nodiscard]] bool startFromPage(const engine::Texture& texture);
    // `part` of `texture` (all of it when null) drawn unblended into a new texture of `width` x
    // `height`, with the texture's blend mode and, when the texture has tiles, tiles of its own;
    // null when SDL cannot make or fill it.
    [[nodiscard]] TexturePtr scaledCopy(SDL_Texture* texture, const PixelRect* part, int width, int height);

    // A texture's copy at the size it rests at, and the size it was last drawn at.
    struct Scaled {
        TexturePtr copy;
        int width { 0 }, height { 0 };
        int lastWidth { 0 }, lastHeight { 0 };
        std::uint64_t lastFrame { 0 };
    };

    SDL_Renderer* m_renderer;
    bool m_software { false };
    engine::AssetSource* m_assets { nullptr };
    engine::AcquisitionGate* m_gate { nullptr };
    bool m_ownDecoder; // large pictures by png_split.h; else libpng takes every picture
    DecodePool m_pool;
    std::unordered_map<std::uint64_t, TexturePtr> m_copies; // a null copy draws the checker
    // Being decoded by the pool, by texture id; each also has a null entry in m_copies.
    std::unordered_map<std::uint64_t, std::unique_ptr<Decoding>> m_pending;
    std::vector<const engine::Texture*> m_queued; // for startAhead, in drawing order
    // Textures of large pictures let go, to be decoded into again (forget).
    struct Unused {
        TexturePtr texture;
        int width { 0 }, height { 0 };
    };
    std::vector<Unused> m_unused;
    void keepUnused(TexturePtr texture);
    // An unused texture of `width` x `height`, as a new one would be, or null.
    [[nodiscard]] TexturePtr takeUnused(int width, int height);
    // When `textures` holds pictures with no copy yet, frees the unused textures none of them can
    // take, and hands their memory back.
    void keepUnusedFor(std::span<const engine::Texture* const> textures);
    bool m_returnDue { false }; // returnFreedMemory was asked for
    void returnIfDue();
    TexturePtr m_checker;
    TexturePtr m_dot;
    std::unordered_map<const SDL_Texture*, Scaled> m_scaled; // before the textures they copy go
    // A part of a texture scaled, and the part and size last asked for.
    struct Part {
        TexturePtr copy;
        PixelRect part; // of the texture, in the copy
        int width { 0 }, height { 0 }; // the copy's
        PixelRect askedPart; // last asked for
        int askedWidth { 0 }, askedHeight { 0 };
        std::uint64_t askedFrame { 0 };
    };
    std::unordered_map<const SDL_Texture*, Part> m_parts;
    std::unordered_map<const SDL_Texture*, TileMap> m_tiles; // of the textures above and their copies
};

}
