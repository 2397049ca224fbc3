// The store's pictures read and decoded ahead of their first draw, a frame's share at a time,
// and the memory freed pictures leave behind handed back to the system.
#include "platform/sdl/textures.h"

#include "engine/texture_cache.h"
#include <algorithm>
#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace desktop {

void TextureStore::decodeAhead(std::span<const engine::Texture* const> textures)
{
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

void TextureStore::returnFreedMemory()
{
#if defined(__GLIBC__)
    (void)m_pool.submit([] { malloc_trim(0); });
#endif
}

}
