#include "engine/particles/pool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float radiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float sample(Varying v, Random& random)
{
    return v.base + v.variance * float(random.signedUnit());
}

// The same value as std::clamp(x, 0, 1), NaN and -0 included, in two branch-free instructions.
float unitClamped(float x)
{
    return std::min(std::max(x, 0.0f), 1.0f);
}

Rgba sample(const VaryingColor& c, Random& random)
{
    return { unitClamped(c.base.r + c.variance.r * float(random.signedUnit())),
        unitClamped(c.base.g + c.variance.g * float(random.signedUnit())),
        unitClamped(c.base.b + c.variance.b * float(random.signedUnit())),
        unitClamped(c.base.a + c.variance.a * float(random.signedUnit())) };
}

}

ParticlePool::ParticlePool(const ParticleSettings& settings)
    : m_settings(settings)
    , m_capacity(std::size_t(std::clamp(settings.maxParticles, 0, maxParticleCount)))
    , m_rate(settings.emissionRate())
{
    // An emitter that can never add a particle is stopped from the start.
    if (m_capacity == 0 || !(m_rate > 0) || settings.duration == 0)
        m_emitter = EmitterState::Stopped;
    m_looks.reserve(m_capacity);
    m_motions.reserve(m_capacity);
}

void ParticlePool::advance(double dt, Random& random)
{
    m_emittedLastStep = 0;
    if (!(dt > 0))
        return;
    if (m_emitter == EmitterState::Emitting) {
        bool forever = m_settings.duration < 0;
        double active = forever ? dt : std::clamp(m_settings.duration - m_elapsed, 0.0, dt);
        m_owed += m_rate * active;
        m_elapsed += dt;
        if (!forever && m_elapsed >= m_settings.duration)
            m_emitter = EmitterState::Stopped;
        double whole = std::floor(m_owed);
        m_owed -= whole;
        auto room = double(m_capacity - m_looks.size());
        m_emittedLastStep = std::size_t(std::min(whole, room));
        for (auto n = m_emittedLastStep; n > 0; --n)
            emit(random);
    } else {
        m_emittedLastStep = 0;
        m_elapsed += dt;
    }

    // One loop per mode, with the mode's constants read once, so the per-particle work inlines.
    auto step = float(dt);
    if (m_settings.mode == EmitterMode::Gravity) {
        Vec2 gravity = m_settings.gravity;
        ageAll(
            step, [gravity](ParticleLook& look, Motion& m, float t) { moveByGravity(look, m, t, gravity); });
    } else {
        ageAll(step, [](ParticleLook& look, Motion& m, float t) { moveByRadius(look, m, t); });
    }
}

template <class Move> void ParticlePool::ageAll(float step, Move move)
{
    std::size_t i = 0;
    while (i < m_looks.size()) {
        Motion& motion = m_motions[i];
        motion.timeLeft -= step;
        if (motion.timeLeft <= 0) {
            m_looks[i] = m_looks.back();
            m_motions[i] = m_motions.back();
            m_looks.pop_back();
            m_motions.pop_back();
            continue;
        }
        move(m_looks[i], motion, step);
        changeLook(m_looks[i], motion, step);
        ++i;
    }
}

void ParticlePool::emit(Random& random)
{
    const ParticleSettings& s = m_settings;
    // Every value is drawn in this fixed order, so a seed gives the same effect everywhere.
    float life = sample(s.lifespan, random);
    Vec2 offset { s.sourceVariance.x * float(random.signedUnit()),
        s.sourceVariance.y * float(random.signedUnit()) };
    float startSize = std::max(0.0f, sample(s.startSize, random));
    float finishSize = s.finishSize.base == -1.0f ? startSize : std::max(0.0f, sample(s.finishSize, random));
    float startRotation = sample(s.rotationStart, random);
    float finishRotation = sample(s.rotationEnd, random);
    Rgba startColor = sample(s.startColor, random);
    Rgba finishColor = sample(s.finishColor, random);
    float angle = sample(s.angle, random) * radiansPerDegree;

    Motion m {};
    if (s.mode == EmitterMode::Gravity) {
        float speed = sample(s.speed, random);
        Vec2 velocity { std::cos(angle) * speed, std::sin(angle) * speed };
        float radial = sample(s.radialAcceleration, random);
        float tangential = sample(s.tangentialAcceleration, random);
        m.gravity = { velocity, radial, tangential };
    } else {
        float startRadius = sample(s.maxRadius, random);
        float endRadius = sample(s.minRadius, random);
        float angularSpeed = sample(s.rotatePerSecond, random) * radiansPerDegree;
        m.circling
            = { offset, angle, angularSpeed, startRadius, life > 0 ? (endRadius - startRadius) / life : 0 };
    }
    if (!(life > 0))
        return; // drawn and gone: its values were still taken from the sequence above

    m.timeLeft = life;
    m.deltaSize = (finishSize - startSize) / life;
    m.deltaRotation = (finishRotation - startRotation) / life;
    m.deltaColor = { (finishColor.r - startColor.r) / life, (finishColor.g - startColor.g) / life,
        (finishColor.b - startColor.b) / life, (finishColor.a - startColor.a) / life };

    ParticleLook look;
    look.size = startSize;
    look.rotation = startRotation;
    look.color = startColor;
    if (s.mode == EmitterMode::Gravity)
        look.position = offset;
    else
        look.position = { m.circling.centre.x + std::cos(m.circling.angle) * m.circling.radius,
            m.circling.centre.y + std::sin(m.circling.angle) * m.circling.radius };
    m_looks.push_back(look);
    m_motions.push_back(m);
}

inline void ParticlePool::moveByGravity(ParticleLook& look, Motion& m, float dt, Vec2 gravity)
{
    // Everything is read before anything is written: the look and the motion are both floats, and
    // a store to one would otherwise make the compiler read the other again.
    const Vec2 p = look.position;
    const Motion::Gravity g = m.gravity;
    // Radial acceleration points away from the emitter, tangential a quarter turn anticlockwise.
    Vec2 radial {};
    float length = std::sqrt(p.x * p.x + p.y * p.y);
    if (length > 0)
        radial = { p.x / length, p.y / length };
    Vec2 tangential { -radial.y, radial.x };
    Vec2 accel { radial.x * g.radialAcceleration + tangential.x * g.tangentialAcceleration + gravity.x,
        radial.y * g.radialAcceleration + tangential.y * g.tangentialAcceleration + gravity.y };
    Vec2 velocity { g.velocity.x + accel.x * dt, g.velocity.y + accel.y * dt };
    m.gravity.velocity = velocity;
    look.position = { p.x + velocity.x * dt, p.y + velocity.y * dt };
}

inline void ParticlePool::moveByRadius(ParticleLook& look, Motion& m, float dt)
{
    Motion::Circling& c = m.circling;
    c.angle += c.angularSpeed * dt;
    c.radius += c.deltaRadius * dt;
    look.position = { c.centre.x + std::cos(c.angle) * c.radius, c.centre.y + std::sin(c.angle) * c.radius };
}

inline void ParticlePool::changeLook(ParticleLook& look, const Motion& m, float dt)
{
    const ParticleLook was = look;
    const Rgba delta = m.deltaColor;
    look.size = std::max(0.0f, was.size + m.deltaSize * dt);
    look.rotation = was.rotation + m.deltaRotation * dt;
    look.color = { unitClamped(was.color.r + delta.r * dt), unitClamped(was.color.g + delta.g * dt),
        unitClamped(was.color.b + delta.b * dt), unitClamped(was.color.a + delta.a * dt) };
}

}
