// The store's pictures read and decoded ahead of their first draw, a frame's share at a time,
// the textures of large pictures let go kept for the next pictures of their size, and the memory
// freed pictures leave behind handed back to the system.
#include "platform/sdl/textures.h"

#include "engine/texture_cache.h"
#include <SDL.h>
#include <algorithm>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace desktop {

void TextureStore::decodeAhead(std::span<const engine::Texture* const> textures)
{
    keepUnusedFor(textures);
    for (const engine::Texture* texture : textures)
        if (!m_copies.count(texture->id)
            && std::find(m_queued.begin(), m_queued.end(), texture) == m_queued.end())
            m_queued.push_back(texture);
}

bool TextureStore::startAhead()
{
    // Making a texture and reading its file are this thread's part of a picture: a few
    // milliseconds a frame keep a 60-frames-a-second fade smooth.
    constexpr auto share = std::chrono::milliseconds(4);
    auto begun = std::chrono::steady_clock::now();
    // A large picture ends the frame's share: in a browser its pixels are copied and uploaded on
    // the page's one thread, a few milliseconds each.
    constexpr float large = 512 * 512;
    std::size_t next = 0;
    while (next < m_queued.size() && (next == 0 || std::chrono::steady_clock::now() - begun < share)) {
        const engine::Texture* texture = m_queued[next++];
        start({ &texture, 1 }, Spare::Memory);
        if (texture->size.width * texture->size.height >= large) {
            m_queued.erase(m_queued.begin(), m_queued.begin() + std::ptrdiff_t(next));
            return true;
        }
    }
    m_queued.erase(m_queued.begin(), m_queued.begin() + std::ptrdiff_t(next));
    return false;
}

void TextureStore::keepUnused(TexturePtr texture)
{
    // Large pictures only: a small one's memory is a few pages of the heap, quickly had again.
    constexpr int large = 256 * 256;
    constexpr std::size_t most = std::size_t(2) * 1024 * 768 * 4;
    // The store's streaming textures are all its pictures', in their one format; the others
    // (SDL_image's, the browser's) are not written into.
    int access = 0, w = 0, h = 0;
    if (!texture || SDL_QueryTexture(texture.get(), nullptr, &access, &w, &h) != 0
        || access != SDL_TEXTUREACCESS_STREAMING || w * h < large)
        return;
    std::size_t kept = 0;
    for (const Unused& u : m_unused)
        kept += std::size_t(u.width) * std::size_t(u.height) * 4;
    if (kept + std::size_t(w) * std::size_t(h) * 4 > most)
        return;
    m_unused.push_back({ std::move(texture), w, h });
}

TexturePtr TextureStore::takeUnused(int width, int height)
{
    auto found = std::find_if(m_unused.begin(), m_unused.end(),
        [&](const Unused& u) { return u.width == width && u.height == height; });
    if (found == m_unused.end())
        return nullptr;
    TexturePtr texture = std::move(found->texture);
    m_unused.erase(found);
    // Drawn fully opaque and filtered, as a new one; its blending is set once it is decoded.
    SDL_SetTextureAlphaMod(texture.get(), 255);
    SDL_SetTextureColorMod(texture.get(), 255, 255, 255);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    return texture;
}

void TextureStore::keepUnusedFor(std::span<const engine::Texture* const> textures)
{
    if (m_unused.empty())
        return;
    std::vector<bool> taken(m_unused.size(), false);
    bool asked = false;
    for (const engine::Texture* texture : textures) {
        if (texture->placeholder || texture->origin != engine::TextureOrigin::AssetFile
            || m_copies.count(texture->id))
            continue;
        asked = true;
        for (std::size_t i = 0; i < m_unused.size(); ++i)
            if (!taken[i] && m_unused[i].width == int(texture->size.width)
                && m_unused[i].height == int(texture->size.height)) {
                taken[i] = true;
                break;
            }
    }
    // A frame that asks for nothing new keeps them for the next scene's pictures.
    if (!asked || std::find(taken.begin(), taken.end(), false) == taken.end())
        return;
    std::vector<Unused> kept;
    for (std::size_t i = 0; i < m_unused.size(); ++i)
        if (taken[i])
            kept.push_back(std::move(m_unused[i]));
    m_unused = std::move(kept);
    returnFreedMemory();
}

void TextureStore::returnFreedMemory()
{
    m_returnDue = true;
}

void TextureStore::returnIfDue()
{
    // While pictures are decoded the trim would hold a worker and the heap they allocate from.
    if (!m_returnDue || !m_pending.empty() || !m_queued.empty())
        return;
    m_returnDue = false;
#if defined(__GLIBC__)
    (void)m_pool.submit([] { malloc_trim(0); });
#endif
}

}
