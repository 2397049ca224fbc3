/*
 * Ties a particle pool to the engine's frame loop. The constructor loads the effect and registers
 * for ticks if the pool is emitting; update() advances the pool and unregisters once it has
 * finished. m_running mirrors that registration, so the destructor removes only a system that is
 * still registered.
 */
#include "engine/particle_system.h"

#include "engine/engine.h"
#include "engine/particles/effect_cache.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"

namespace engine {

ParticleSystem::ParticleSystem(Engine& engine, std::string_view definitionFile)
    : Node(engine)
    , m_file(definitionFile)
    , m_pool(ParticleSettings {})
{
    m_effect = engine.effects().load(m_file, engine.textures());
    // Leaving here keeps the default settings, no texture and m_running false.
    if (!m_effect->usable)
        return;
    m_settings = m_effect->settings;
    m_pool = ParticlePool(m_settings);
    m_texture = m_effect->texture;
    if (m_pool.emitter() == EmitterState::Emitting) {
        m_running = true;
        engine.ticking().add(this);
    }
}

ParticleSystem::~ParticleSystem()
{
    if (m_running)
        engine().ticking().remove(this);
}

std::span<const std::uint8_t> ParticleSystem::embeddedPng() const
{
    if (!m_effect || !m_effect->embedded)
        return {};
    return m_effect->embedded->png;
}

void ParticleSystem::update(double dt)
{
    if (!m_running)
        return;
    m_pool.advance(dt, engine().random());
    if (m_pool.finished()) {
        m_running = false;
        drawStateChanged();
        engine().ticking().remove(this);
    }
}

}
