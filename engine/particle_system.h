// A particle effect read from a property-list definition file, drawn as one batch.
// It starts emitting when constructed and advances with the engine's frame loop, so it stands
// still while the engine is paused. Particles stay in the node's own coordinates. Once its
// emitter has stopped and its last particle has died it is finished: it stays in the scene,
// reports not running and costs nothing per frame. A missing or broken definition gives a system
// that never runs and draws nothing; the trouble is logged once, naming the file.
#pragma once

#include "node.h"
#include "particles/payload.h"
#include "particles/pool.h"
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Texture;
struct LoadedEffect;

class ParticleSystem : public Node {
public:
    ParticleSystem(Engine& engine, std::string_view definitionFile);
    ~ParticleSystem() override;
    static std::unique_ptr<ParticleSystem> create(Engine& engine, std::string_view definitionFile)
    {
        return std::make_unique<ParticleSystem>(engine, definitionFile);
    }

    [[nodiscard]] NodeKind kind() const override { return NodeKind::Particles; }
    [[nodiscard]] std::string describe() const override { return m_file; }
    // True while the emitter runs or any particle is alive.
    [[nodiscard]] bool isRunning() const { return m_running; }
    void update(double dt) override;

    // For a renderer: live particles in this node's coordinates, and how to draw them.
    [[nodiscard]] ParticleLooks particles() const { return m_pool.particles(); }
    [[nodiscard]] BlendFactor blendSource() const { return m_settings.blendSource; }
    [[nodiscard]] BlendFactor blendDestination() const { return m_settings.blendDestination; }
    // The particle image: a file from the texture cache, one decoded from the definition
    // (named "FILE#texture", without a path; its PNG is embeddedPng()), or none, which asks the
    // renderer for its default particle.
    [[nodiscard]] const std::shared_ptr<const Texture>& texture() const { return m_texture; }
    [[nodiscard]] std::span<const std::uint8_t> embeddedPng() const;

    [[nodiscard]] const ParticleSettings& settings() const { return m_settings; }
    [[nodiscard]] EmitterState emitter() const { return m_pool.emitter(); }

protected:
    [[nodiscard]] bool hasContentToDraw() const override { return m_running; }

private:
    std::string m_file;
    ParticleSettings m_settings;
    ParticlePool m_pool;
    std::shared_ptr<const Texture> m_texture;
    std::shared_ptr<const LoadedEffect> m_effect; // shared by every system of this file
    bool m_running { false };
};

}
