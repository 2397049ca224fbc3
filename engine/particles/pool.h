// The simulation of one particle effect: an emitter and a fixed pool of live particles.
// Particles live in the effect's own coordinates, the emitter at the origin. The pool is reserved
// once for the definition's maxParticles, so advancing never allocates.
#pragma once

#include "engine/particles/settings.h"
#include "engine/random.h"
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

// What a renderer needs of one particle: a square of `size` points centred on `position`,
// turned by `rotation` degrees (clockwise on screen, as particle editors preview it), tinted by
// `color` (0..1 each, not premultiplied).
struct ParticleLook {
    Vec2 position;
    float size { 0 };
    float rotation { 0 };
    Rgba color;
};

enum class EmitterState { Emitting, Stopped };

class ParticlePool {
public:
    explicit ParticlePool(const ParticleSettings& settings);

    // One step of dt seconds: first the emitter adds what its rate owes for the part of dt
    // within its duration (dropping what finds the pool full), then every particle, new ones
    // included, ages by dt, dies when its life is used up, or moves and changes its look.
    void advance(double dt, Random& random);
    void stopEmitter() { m_emitter = EmitterState::Stopped; }

    // Live particles in no particular order (a dying one takes the last one's place).
    [[nodiscard]] std::span<const ParticleLook> particles() const { return m_looks; }
    [[nodiscard]] std::size_t capacity() const { return m_capacity; }
    [[nodiscard]] EmitterState emitter() const { return m_emitter; }
    // The emitter has stopped and the last particle has died: nothing will ever change again.
    [[nodiscard]] bool finished() const { return m_emitter == EmitterState::Stopped && m_looks.empty(); }
    [[nodiscard]] double elapsed() const { return m_elapsed; }
    // Particles the emitter added in the last step.
    [[nodiscard]] std::size_t emittedLastStep() const { return m_emittedLastStep; }

private:
    // The per-particle state a renderer does not need.
    struct Motion {
        float timeLeft;
        Rgba deltaColor; // per second, like the other deltas
        float deltaSize;
        float deltaRotation;
        struct Gravity {
            Vec2 velocity;
            float radialAcceleration;
            float tangentialAcceleration;
        };
        // The particle circles `centre`.
        struct Circling {
            Vec2 centre;
            float angle; // radians
            float angularSpeed; // radians per second
            float radius;
            float deltaRadius;
        };
        // The state of the emitter's mode only, so that an update streams no unused bytes.
        union {
            Gravity gravity {};
            Circling circling;
        };
    };

    void emit(Random& random);
    template <class Move> void ageAll(float step, Move move);
    static void moveByGravity(ParticleLook& look, Motion& motion, float dt, Vec2 gravity);
    static void moveByRadius(ParticleLook& look, Motion& motion, float dt);
    static void changeLook(ParticleLook& look, const Motion& motion, float dt);

    ParticleSettings m_settings;
    std::size_t m_capacity;
    double m_rate;
    double m_owed { 0 }; // particles the emitter owes, a fraction below one between steps
    double m_elapsed { 0 };
    std::size_t m_emittedLastStep { 0 };
    EmitterState m_emitter { EmitterState::Emitting };
    std::vector<ParticleLook> m_looks;
    std::vector<Motion> m_motions;
};

}
