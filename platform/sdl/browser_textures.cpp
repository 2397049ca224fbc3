// The pictures the page decoded itself (the WebAssembly build only): their textures are made
// from the page's pixels, in the store's format, without reading the files or decoding here,
// and the tiles of one with alpha are the page's map of them, made beside its decoding.
#include "platform/sdl/textures.h"

#include "engine/acquisitions.h"
#include "engine/quoted_text.h"
#include "engine/texture_cache.h"
#include "platform/sdl/browser_assets.h"
#include "platform/sdl/note.h"
#include <SDL.h>
#include <cstdint>
#include <optional>
#include <utility>

namespace desktop {

namespace {

// The page's map of the tiles of a picture with alpha, if it is large enough to have tiles and
// enough of them are clear or solid.
std::optional<TileMap> pageTiles(const engine::Texture& texture, int width, int height)
{
    if (!tileable(width, height))
        return std::nullopt;
    TileMap map;
    map.columns = (width + TileMap::side - 1) / TileMap::side;
    map.rows = (height + TileMap::side - 1) / TileMap::side;
    map.kinds.resize(std::size_t(map.columns * map.rows));
    static_assert(sizeof(TileMap::Kind) == 1);
    if (!tilesFromPage(
            texture.name, reinterpret_cast<std::uint8_t*>(map.kinds.data()), int(map.kinds.size())))
        return std::nullopt;
    for (TileMap::Kind kind : map.kinds)
        if (kind != TileMap::Kind::Clear && kind != TileMap::Kind::Solid && kind != TileMap::Kind::Mixed)
            return std::nullopt;
    return worthCopyingInParts(std::move(map));
}

}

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
    // The page's pixels go straight into the texture: no copy here.
    PagePixels given = PagePixels::None;
    if (SDL_GL_BindTexture(made.get(), nullptr, nullptr) == 0) {
        given = uploadFromPage(texture.name, w, h);
        SDL_GL_UnbindTexture(made.get());
    }
    if (given == PagePixels::None)
        return false;
    if (!engine::admit(m_gate, engine::Acquisition::Decode, texture.name)) {
        note("textures: cannot decode %s; drawing a placeholder", engine::shownName(texture.name).c_str());
        return true;
    }
    // Opaque pictures are copied without blending, as the decoded ones are.
    SDL_SetTextureBlendMode(
        made.get(), given == PagePixels::Opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (given == PagePixels::Translucent)
        if (std::optional<TileMap> tiles = pageTiles(texture, w, h))
            m_tiles[made.get()] = std::move(*tiles);
    m_copies[texture.id] = std::move(made);
    return true;
}

}
