// The numbers that describe one particle effect, as read from its definition file.
// Every value is already checked: finite, within range, colours in 0..1, a pool of at most
// maxParticleCount. Sampled values are "base + variance * u" with u uniform in -1..1.
#pragma once

#include "engine/geometry.h"
#include <algorithm>
#include <cstdint>

namespace engine {

inline constexpr int maxParticleCount = 10000;
// The shortest life a particle is given: one frame at 60 frames a second.
inline constexpr double minParticleLifespan = 1.0 / 60;
// The most particles a system emits in a second: the largest pool, refilled once a second.
inline constexpr double maxEmissionRate = maxParticleCount;

enum class EmitterMode { Gravity, Radius };

// Blend factors by their OpenGL numbers, so a renderer can pass them straight through.
enum class BlendFactor : std::uint16_t {
    Zero = 0,
    One = 1,
    SourceColor = 0x300,
    OneMinusSourceColor = 0x301,
    SourceAlpha = 0x302, // 770
    OneMinusSourceAlpha = 0x303, // 771
    DestinationAlpha = 0x304,
    OneMinusDestinationAlpha = 0x305,
    DestinationColor = 0x306,
    OneMinusDestinationColor = 0x307,
    SourceAlphaSaturate = 0x308,
};

struct Rgba {
    float r { 0 };
    float g { 0 };
    float b { 0 };
    float a { 0 };
    friend bool operator==(Rgba, Rgba) = default;
};

// A value drawn anew for every particle.
struct Varying {
    float base { 0 };
    float variance { 0 };
    friend bool operator==(Varying, Varying) = default;
};

struct VaryingColor {
    Rgba base;
    Rgba variance;
    friend bool operator==(VaryingColor, VaryingColor) = default;
};

struct ParticleSettings {
    int maxParticles { 0 };
    double duration { 0 }; // seconds the emitter runs; negative: for ever
    EmitterMode mode { EmitterMode::Gravity };

    Varying lifespan; // seconds
    Varying angle; // degrees, the direction of travel (gravity) or start angle (radius)
    Vec2 sourceVariance; // start position spread around the emitter
    Varying startSize;
    Varying finishSize; // a base of -1 means "the particle keeps its start size"
    Varying rotationStart; // degrees
    Varying rotationEnd; // degrees
    VaryingColor startColor;
    VaryingColor finishColor;
    BlendFactor blendSource { BlendFactor::SourceAlpha };
    BlendFactor blendDestination { BlendFactor::OneMinusSourceAlpha };

    // Gravity mode.
    Vec2 gravity;
    Varying speed;
    Varying radialAcceleration;
    Varying tangentialAcceleration;

    // Radius mode: particles circle the emitter, from maxRadius to minRadius over their life.
    Varying maxRadius;
    Varying minRadius;
    Varying rotatePerSecond; // degrees per second

    // New particles per second: the pool refills once per lifespan, a lifespan of a frame at
    // least, and never more than maxEmissionRate.
    [[nodiscard]] double emissionRate() const
    {
        if (!(lifespan.base > 0))
            return 0.0;
        return std::min(
            double(maxParticles) / std::max(double(lifespan.base), minParticleLifespan), maxEmissionRate);
    }

    friend bool operator==(const ParticleSettings&, const ParticleSettings&) = default;
};

}
