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

// The loops below take columns that never overlap, which __restrict tells the compiler, so it
// vectorises them without checking at run time. They are kept out of line: inlined into their
// caller, the promise would be lost and the loops left scalar.

// Runs `body` for 0..n-1, most of it in blocks of eight: a loop with a known count, which the
// compiler vectorises even where its cost model refuses a loop that needs a scalar remainder.
template <class Body> void inBlocks(std::size_t n, Body body)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        for (std::size_t k = 0; k < 8; ++k)
            body(i + k);
    }
    for (; i < n; ++i)
        body(i);
}

// Ages every particle by `step` and gives how many have used up their life.
[[gnu::noinline]] std::size_t age(float* __restrict timeLeft, std::size_t n, float step)
{
    unsigned dead = 0;
    inBlocks(n, [=, &dead](std::size_t i) {
        timeLeft[i] -= step;
        dead += timeLeft[i] <= 0 ? 1u : 0u;
    });
    return dead;
}

[[gnu::noinline]] void distances(
    const float* __restrict x, const float* __restrict y, float* __restrict out, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = std::sqrt(x[i] * x[i] + y[i] * y[i]);
}

// Radial acceleration points away from the emitter, tangential a quarter turn anticlockwise; at
// the emitter itself neither has a direction. `awayX` comes holding each particle's distance and
// leaves holding, with `awayY`, the unit vector away from the emitter. Both quotients are stored
// and then overwritten with zero at the emitter: a choice the compiler makes without a branch,
// where it would keep a division that may trap behind one.
[[gnu::noinline]] void accelerate(float* __restrict x, float* __restrict y, float* __restrict vx,
    float* __restrict vy, float* __restrict awayX, float* __restrict awayY, const float* __restrict radial,
    const float* __restrict tangential, std::size_t n, float dt, Vec2 gravity)
{
    inBlocks(n, [=](std::size_t i) {
        const float px = x[i], py = y[i], d = awayX[i];
        awayX[i] = px / d;
        awayY[i] = py / d;
        if (!(d > 0)) {
            awayX[i] = 0;
            awayY[i] = 0;
        }
        const float rx = awayX[i], ry = awayY[i];
        const float tx = -ry, ty = rx;
        const float ax = rx * radial[i] + tx * tangential[i] + gravity.x;
        const float ay = ry * radial[i] + ty * tangential[i] + gravity.y;
        const float nvx = vx[i] + ax * dt, nvy = vy[i] + ay * dt;
        vx[i] = nvx;
        vy[i] = nvy;
        x[i] = px + nvx * dt;
        y[i] = py + nvy * dt;
    });
}

[[gnu::noinline]] void circle(float* __restrict x, float* __restrict y, const float* __restrict cx,
    const float* __restrict cy, float* __restrict angle, const float* __restrict angularSpeed,
    float* __restrict radius, const float* __restrict deltaRadius, std::size_t n, float dt)
{
    for (std::size_t i = 0; i < n; ++i) {
        angle[i] += angularSpeed[i] * dt;
        radius[i] += deltaRadius[i] * dt;
        x[i] = cx[i] + std::cos(angle[i]) * radius[i];
        y[i] = cy[i] + std::sin(angle[i]) * radius[i];
    }
}

// Size, rotation and colour change at their own rates; size stays at zero or above, each channel
// within 0..1. Flattened: the body is long enough that the compiler would otherwise call it for
// each particle rather than inline it in both of inBlocks' loops.
[[gnu::noinline, gnu::flatten]] void changeLook(float* __restrict size, float* __restrict rotation,
    float* __restrict red, float* __restrict green, float* __restrict blue, float* __restrict alpha,
    const float* __restrict dSize, const float* __restrict dRotation, const float* __restrict dRed,
    const float* __restrict dGreen, const float* __restrict dBlue, const float* __restrict dAlpha,
    std::size_t n, float dt)
{
    inBlocks(n, [=](std::size_t i) {
        size[i] = std::max(0.0f, size[i] + dSize[i] * dt);
        rotation[i] += dRotation[i] * dt;
        red[i] = unitClamped(red[i] + dRed[i] * dt);
        green[i] = unitClamped(green[i] + dGreen[i] * dt);
        blue[i] = unitClamped(blue[i] + dBlue[i] * dt);
        alpha[i] = unitClamped(alpha[i] + dAlpha[i] * dt);
    });
}

}

ParticlePool::ParticlePool(const ParticleSettings& settings)
    : m_settings(settings)
    , m_capacity(std::size_t(std::clamp(settings.maxParticles, 0, maxParticleCount)))
    , m_rate(settings.emissionRate())
    , m_columns(m_capacity)
{
    // An emitter that can never add a particle is stopped from the start.
    if (m_capacity == 0 || !(m_rate > 0) || settings.duration == 0)
        m_emitter = EmitterState::Stopped;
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
        auto room = double(m_capacity - m_columns.size());
        m_emittedLastStep = std::size_t(std::min(whole, room));
        for (auto n = m_emittedLastStep; n > 0; --n)
            emit(random);
    } else {
        m_emittedLastStep = 0;
        m_elapsed += dt;
    }

    // Every particle ages first and the dead leave; then each part of the survivors' change is a
    // loop of its own over a few columns, simple enough for the compiler to vectorise.
    auto step = float(dt);
    if (age(m_columns[Column::TimeLeft], m_columns.size(), step) > 0)
        removeDead();
    if (m_settings.mode == EmitterMode::Gravity)
        moveByGravity(step);
    else
        moveByRadius(step);
    changeLooks(step);
}

void ParticlePool::removeDead()
{
    // The last particle takes a dead one's place and is looked at in turn, as it may be dead too.
    const float* timeLeft = m_columns[Column::TimeLeft];
    std::size_t i = 0;
    while (i < m_columns.size()) {
        if (timeLeft[i] <= 0)
            m_columns.remove(i);
        else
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

    // Gravity mode: the velocity and the two accelerations. Radius mode: the centre, angle, angular
    // speed, radius and its change per second.
    float mode[6] {};
    if (s.mode == EmitterMode::Gravity) {
        float speed = sample(s.speed, random);
        float radial = sample(s.radialAcceleration, random);
        float tangential = sample(s.tangentialAcceleration, random);
        mode[0] = std::cos(angle) * speed;
        mode[1] = std::sin(angle) * speed;
        mode[2] = radial;
        mode[3] = tangential;
    } else {
        float startRadius = sample(s.maxRadius, random);
        float endRadius = sample(s.minRadius, random);
        float angularSpeed = sample(s.rotatePerSecond, random) * radiansPerDegree;
        mode[0] = offset.x;
        mode[1] = offset.y;
        mode[2] = angle;
        mode[3] = angularSpeed;
        mode[4] = startRadius;
        mode[5] = life > 0 ? (endRadius - startRadius) / life : 0;
    }
    if (!(life > 0))
        return; // drawn and gone: its values were still taken from the sequence above

    ParticleColumns& c = m_columns;
    std::size_t i = c.add();
    c[Column::TimeLeft][i] = life;
    c[Column::Size][i] = startSize;
    c[Column::Rotation][i] = startRotation;
    c[Column::Red][i] = startColor.r;
    c[Column::Green][i] = startColor.g;
    c[Column::Blue][i] = startColor.b;
    c[Column::Alpha][i] = startColor.a;
    c[Column::DeltaSize][i] = (finishSize - startSize) / life;
    c[Column::DeltaRotation][i] = (finishRotation - startRotation) / life;
    c[Column::DeltaRed][i] = (finishColor.r - startColor.r) / life;
    c[Column::DeltaGreen][i] = (finishColor.g - startColor.g) / life;
    c[Column::DeltaBlue][i] = (finishColor.b - startColor.b) / life;
    c[Column::DeltaAlpha][i] = (finishColor.a - startColor.a) / life;
    for (std::size_t k = 0; k < 6; ++k)
        c[Column(std::size_t(Column::VelocityX) + k)][i] = mode[k];
    if (s.mode == EmitterMode::Gravity) {
        c[Column::X][i] = offset.x;
        c[Column::Y][i] = offset.y;
    } else {
        c[Column::X][i] = offset.x + std::cos(angle) * mode[4];
        c[Column::Y][i] = offset.y + std::sin(angle) * mode[4];
    }
}

void ParticlePool::moveByGravity(float dt)
{
    ParticleColumns& c = m_columns;
    std::size_t n = c.size();
    // The square root stays scalar (it may set errno), so it has a loop of its own and the rest
    // of the motion vectorises.
    distances(c[Column::X], c[Column::Y], c[Column::AwayX], n);
    accelerate(c[Column::X], c[Column::Y], c[Column::VelocityX], c[Column::VelocityY], c[Column::AwayX],
        c[Column::AwayY], c[Column::RadialAcceleration], c[Column::TangentialAcceleration], n, dt,
        m_settings.gravity);
}

void ParticlePool::moveByRadius(float dt)
{
    ParticleColumns& c = m_columns;
    circle(c[Column::X], c[Column::Y], c[Column::CentreX], c[Column::CentreY], c[Column::Angle],
        c[Column::AngularSpeed], c[Column::Radius], c[Column::DeltaRadius], c.size(), dt);
}

void ParticlePool::changeLooks(float dt)
{
    ParticleColumns& c = m_columns;
    changeLook(c[Column::Size], c[Column::Rotation], c[Column::Red], c[Column::Green], c[Column::Blue],
        c[Column::Alpha], c[Column::DeltaSize], c[Column::DeltaRotation], c[Column::DeltaRed],
        c[Column::DeltaGreen], c[Column::DeltaBlue], c[Column::DeltaAlpha], c.size(), dt);
}

}
