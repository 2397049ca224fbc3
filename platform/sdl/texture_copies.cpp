// The store's copies for drawing fast in software: pictures scaled once to the size they rest at,
// and the tiles that say which parts of a large picture show.
#include "platform/sdl/textures.h"

#include <SDL.h>
#include <algorithm>
#include <cstddef>
#include <utility>

namespace desktop {

namespace {

// As in textures.cpp: the pictures' byte order and their largest side.
constexpr Uint32 pictureFormat = SDL_PIXELFORMAT_BGRA32;
constexpr int largestSide = 4096;

}

// The pointer leads into m_tiles and holds only until that texture's entry is erased, as atSize
// and partAt do when they replace a copy.
const TileMap* TextureStore::tilesOf(const SDL_Texture* texture) const
{
    auto found = m_tiles.find(texture);
    return found == m_tiles.end() ? nullptr : &found->second;
}

bool tileable(int width, int height)
{
    // Both sides need four tiles, 256 pixels: 1024 x 200 gets no map.
    return width >= 4 * TileMap::side && height >= 4 * TileMap::side;
}

std::optional<TileMap> worthCopyingInParts(TileMap map)
{
    // Copying in parts pays only when a good share of the picture needs no blending.
    auto plain = std::count_if(
        map.kinds.begin(), map.kinds.end(), [](TileMap::Kind k) { return k != TileMap::Kind::Mixed; });
    // At least a quarter must be clear or solid: of 16 tiles, 4 will do and 3 will not. An empty
    // map needs its own test, since 0 < 0 would let it through.
    if (map.kinds.empty() || std::size_t(plain) * 4 < map.kinds.size())
        return std::nullopt;
    return map;
}

std::optional<TileMap> mapTiles(const void* pixels, int pitch, int width, int height)
{
    constexpr int side = TileMap::side;
    if (!tileable(width, height))
        return std::nullopt;
    TileMap map;
    // Rounded up, so the last column and row may be narrower: a width of 300 gives 5 columns, the
    // last 44 pixels wide.
    map.columns = (width + side - 1) / side;
    map.rows = (height + side - 1) / side;
    map.kinds.reserve(std::size_t(map.columns * map.rows));
    for (int row = 0; row < map.rows; ++row) {
        for (int column = 0; column < map.columns; ++column) {
            bool any = false, all = true;
            // Rows stop being read once a tile has shown both a pixel that is not clear and one
            // that is not solid, as it can then only be Mixed.
            for (int y = row * side; y < std::min(height, (row + 1) * side) && (all || !any); ++y) {
                const auto* line = static_cast<const std::uint8_t*>(pixels) + std::ptrdiff_t(y) * pitch;
                for (int x = column * side; x < std::min(width, (column + 1) * side); ++x) {
                    std::uint8_t alpha = line[x * 4 + 3];
                    any = any || alpha != 0;
                    all = all && alpha == 255;
                }
            }
            TileMap::Kind kind = !any ? TileMap::Kind::Clear
                : all                 ? TileMap::Kind::Solid
                                      : TileMap::Kind::Mixed;
            map.kinds.push_back(kind);
        }
    }
    return worthCopyingInParts(std::move(map));
}

TexturePtr TextureStore::scaledCopy(SDL_Texture* texture, const PixelRect* part, int width, int height)
{
    TexturePtr copy(SDL_CreateTexture(m_renderer, pictureFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (!copy)
        return nullptr;
    // Pixels taken as they are, alpha included.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    // Stays at blending if SDL cannot tell the mode.
    SDL_GetTextureBlendMode(texture, &mode);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    // Unlike the blend mode, this is not put back, so a fade has to be set after the copy is made.
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    SDL_Rect from = part ? SDL_Rect { part->x, part->y, part->w, part->h } : SDL_Rect {};
    bool made = SDL_SetRenderTarget(m_renderer, copy.get()) == 0
        && SDL_RenderCopy(m_renderer, texture, part ? &from : nullptr, nullptr) == 0;
    // The copy's own tiles, read back from it once (the software renderer keeps it in memory).
    std::vector<std::uint8_t> pixels;
    // Read while the copy is still the render target, because SDL reads from the current one. If
    // reading fails, the copy is still returned, only without tiles.
    if (made && tilesOf(texture)) {
        pixels.resize(std::size_t(width) * std::size_t(height) * 4);
        if (SDL_RenderReadPixels(m_renderer, nullptr, pictureFormat, pixels.data(), width * 4) != 0)
            pixels.clear();
    }
    // Put back before the failure return too, so the caller's drawing never lands in the copy.
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetTextureBlendMode(texture, mode);
    if (!made)
        return nullptr;
    SDL_SetTextureBlendMode(copy.get(), mode);
    // SDL may reuse a freed texture's address, so no older entry may pass for this copy's tiles.
    m_tiles.erase(copy.get());
    if (!pixels.empty()) {
        if (std::optional<TileMap> tiles = mapTiles(pixels.data(), width * 4, width, height))
            m_tiles[copy.get()] = std::move(*tiles);
    }
    return copy;
}

SDL_Texture* TextureStore::atSize(SDL_Texture* texture, int width, int height, std::uint64_t frame)
{
    if (!m_software || width < 1 || height < 1 || width > largestSide || height > largestSide)
        return texture;
    // A new entry has size 0 x 0, which no accepted request matches, so a first draw is never
    // steady.
    Scaled& s = m_scaled[texture];
    if (s.copy && s.width == width && s.height == height)
        return s.copy.get();
    // Worked out before the record below is overwritten. Drawn at 300 x 200 in frames 7 and 8, a
    // picture is returned itself in 7 and as a copy in 8.
    bool steady = s.lastFrame + 1 == frame && s.lastWidth == width && s.lastHeight == height;
    if (s.lastFrame != frame) {
        s.lastFrame = frame;
        s.lastWidth = width;
        s.lastHeight = height;
    } else if (s.lastWidth != width || s.lastHeight != height) {
        s.lastWidth = -1; // drawn at two sizes in one frame: no size to rest at
    }
    if (!steady)
        return texture;
    TexturePtr copy = scaledCopy(texture, nullptr, width, height);
    if (!copy)
        return texture;
    // Erased before the assignment below frees the old copy, whose address is the key.
    if (s.copy)
        m_tiles.erase(s.copy.get());
    s.copy = std::move(copy);
    s.width = width;
    s.height = height;
    return s.copy.get();
}

}

namespace desktop {

SDL_Texture* TextureStore::partAt(
    SDL_Texture* texture, const PixelRect& part, int width, int height, std::uint64_t frame)
{
    if (width < 1 || height < 1 || width > largestSide || height > largestSide || part.w < 1 || part.h < 1)
        return nullptr;
    Part& p = m_parts[texture];
    // Each texture has one record, so two different parts asked for in turn within every frame
    // keep replacing each other and neither becomes steady.
    bool steady = p.askedFrame + 1 == frame && p.askedPart == part && p.askedWidth == width
        && p.askedHeight == height;
    // Recorded even when the copy already fits, or dropPartsUnusedIn would drop a copy still in
    // use.
    p.askedFrame = frame;
    p.askedPart = part;
    p.askedWidth = width;
    p.askedHeight = height;
    if (p.copy && p.part == part && p.width == width && p.height == height)
        return p.copy.get();
    // An older copy is kept while the view moves, and serves again if the view returns to it.
    if (!steady)
        return nullptr;
    // Scaled the way a draw would scale it, smoothly.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TexturePtr copy = scaledCopy(texture, &part, width, height);
    if (!copy)
        return nullptr;
    if (p.copy)
        m_tiles.erase(p.copy.get());
    p.copy = std::move(copy);
    p.part = part;
    p.width = width;
    p.height = height;
    return p.copy.get();
}

// Meant for after a frame's drawing, with that frame's number: called before any part is asked
// for, it would drop them all.
void TextureStore::dropPartsUnusedIn(std::uint64_t frame)
{
    std::erase_if(m_parts, [&](auto& entry) {
        if (entry.second.askedFrame == frame)
            return false;
        // Entries without a copy go as well; nothing is lost, since one not asked for in this
        // frame cannot be steady in the next.
        if (entry.second.copy)
            m_tiles.erase(entry.second.copy.get());
        return true;
    });
}

}
