// The simulation of one particle effect: an emitter and a fixed pool of live particles.
// Particles live in the effect's own coordinates, the emitter at the origin. The pool is reserved
// once for the definition's maxParticles, so advancing never allocates.
#pragma once

#include "engine/particles/columns.h"
#include "engine/particles/settings.h"
#include "engine/random.h"
#include <cstddef>

namespace engine {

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
    [[nodiscard]] ParticleLooks particles() const { return ParticleLooks(m_columns); }
    [[nodiscard]] std::size_t capacity() const { return m_capacity; }
    [[nodiscard]] EmitterState emitter() const { return m_emitter; }
    // The emitter has stopped and the last particle has died: nothing will ever change again.
    [[nodiscard]] bool finished() const
    {
        return m_emitter == EmitterState::Stopped && m_columns.size() == 0;
    }
    [[nodiscard]] double elapsed() const { return m_elapsed; }
    // Particles the emitter added in the last step.
    [[nodiscard]] std::size_t emittedLastStep() const { return m_emittedLastStep; }

private:
    void emit(Random& random);
    void removeDead();
    void moveByGravity(float dt);
    void moveByRadius(float dt);
    void changeLooks(float dt);

    ParticleSettings m_settings;
    std::size_t m_capacity;
    double m_rate;
    double m_owed { 0 }; // particles the emitter owes, a fraction below one between steps
    double m_elapsed { 0 };
    std::size_t m_emittedLastStep { 0 };
    EmitterState m_emitter { EmitterState::Emitting };
    ParticleColumns m_columns;
};

}
