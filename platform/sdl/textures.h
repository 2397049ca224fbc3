// GPU copies of the engine's textures for one SDL renderer. A file image is read whole through
// the engine's asset source the first time it is drawn, decoded from those bytes and hung on
// Texture::rendererData, so it is shared by every sprite using it and freed with the engine's
// cache entry. Placeholder textures and images that cannot be read or decoded are drawn as a
// magenta and grey 32 x 32 checker (the failure noted once). Particle textures may come embedded
// in their definition, or be the built-in soft dot.
#pragma once

#include "platform/sdl/sdl_owned.h"
#include <cstdint>
#include <memory>
#include <span>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
struct Texture;
class ParticleSystem;
}

namespace desktop {

class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Never null while the renderer works: a texture that cannot be had gives the checker.
    [[nodiscard]] SDL_Texture* forImage(const engine::Texture& texture);
    [[nodiscard]] SDL_Texture* forParticles(const engine::ParticleSystem& system);
    [[nodiscard]] SDL_Texture* checker() const { return m_checker.get(); }

private:
    [[nodiscard]] SDL_Texture* cached(const engine::Texture& texture) const;
    SDL_Texture* attach(const engine::Texture& texture, SDL_Texture* decoded);
    [[nodiscard]] SDL_Texture* decodeFile(const engine::Texture& texture);

    SDL_Renderer* m_renderer;
    // Alive as long as this store: a texture hung on the engine's cache frees its GPU copy only
    // while the renderer that made it is still here (the renderer frees the rest itself).
    std::shared_ptr<int> m_token;
    TexturePtr m_checker;
    TexturePtr m_dot;
};

}
