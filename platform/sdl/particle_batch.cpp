// Particle systems: every live particle a textured square, the whole system one geometry batch
// in the blend mode of its definition.
#include "engine/particle_system.h"
#include "platform/sdl/renderer.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// The definition's blend factors, by their GL numbers, to the nearest SDL blend mode.
SDL_BlendMode blendModeFor(engine::BlendFactor source, engine::BlendFactor destination)
{
    using engine::BlendFactor;
    if (destination == BlendFactor::One)
        return SDL_BLENDMODE_ADD; // 770/1 and 1/1: additive glow
    if (source == BlendFactor::One && destination == BlendFactor::OneMinusSourceAlpha)
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
            SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
            SDL_BLENDOPERATION_ADD);
    return SDL_BLENDMODE_BLEND; // 770/771 and anything unusual
}

std::uint8_t channel(float v)
{
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

}

void SceneRenderer::drawParticles(const engine::ParticleSystem& system, const Transform& t, float opacity)
{
    // A finished system stays in the scene but draws nothing.
    if (!system.isRunning() || system.particles().empty())
        return;
    SDL_Texture* texture = m_textures.forParticles(system);
    if (!texture)
        return;
    SDL_BlendMode mode = blendModeFor(system.blendSource(), system.blendDestination());
    if (SDL_SetTextureBlendMode(texture, mode) != 0)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND); // a custom mode this renderer lacks

    float pixelScale = m_view.pixelScale() * (std::fabs(t.a) + std::fabs(t.d)) * 0.5f;
    auto looks = system.particles();
    m_vertices.clear();
    m_indices.clear();
    m_vertices.reserve(looks.size() * 4);
    m_indices.reserve(looks.size() * 6);
    constexpr float corners[4][2] = { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } };
    constexpr float uvs[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    for (const engine::ParticleLook& p : looks) {
        if (p.size <= 0 || p.color.a <= 0)
            continue;
        engine::Vec2 centre = m_view.toPixels({ t.a * p.position.x + t.tx, t.d * p.position.y + t.ty });
        float half = p.size * 0.5f * pixelScale;
        // Positive rotation turns clockwise on screen; pixel y grows downwards.
        float rad = p.rotation * float(M_PI) / 180.0f;
        float c = std::cos(rad) * half, s = std::sin(rad) * half;
        SDL_Color colour { channel(p.color.r), channel(p.color.g), channel(p.color.b),
            channel(p.color.a * opacity) };
        int base = int(m_vertices.size());
        for (int i = 0; i < 4; ++i) {
            float x = corners[i][0], y = corners[i][1];
            SDL_Vertex v;
            v.position = { centre.x + x * c - y * s, centre.y + x * s + y * c };
            v.color = colour;
            v.tex_coord = { uvs[i][0], uvs[i][1] };
            m_vertices.push_back(v);
        }
        for (int i : { 0, 1, 2, 0, 2, 3 })
            m_indices.push_back(base + i);
    }
    if (!m_indices.empty())
        SDL_RenderGeometry(m_target, texture, m_vertices.data(), int(m_vertices.size()), m_indices.data(),
            int(m_indices.size()));
    // The texture may be shared with sprites, which draw with ordinary alpha blending.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}
