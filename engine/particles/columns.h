// Particle state kept column by column: one array of floats per field, so that each part of an
// update is a plain loop over a few arrays, which the compiler turns into vector instructions.
// Room for the pool's capacity is allocated once and left untouched until particles use it.
#pragma once

#include "engine/geometry.h"
#include "engine/particles/settings.h"
#include <cstddef>
#include <iterator>
#include <memory>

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

// The fields, a column each. The last six belong to the emitter's mode: a pool uses one set.
enum class Column : std::size_t {
    TimeLeft,
    X,
    Y,
    Size,
    Rotation,
    Red,
    Green,
    Blue,
    Alpha,
    DeltaSize, // this and the deltas below are per second
    DeltaRotation,
    DeltaRed,
    DeltaGreen,
    DeltaBlue,
    DeltaAlpha,
    // Gravity mode.
    VelocityX,
    VelocityY,
    RadialAcceleration,
    TangentialAcceleration,
    // Worked out afresh each step: the unit vector away from the emitter (the distance first).
    AwayX,
    AwayY,
    // Radius mode: the particle circles its centre.
    CentreX = VelocityX,
    CentreY,
    Angle, // radians
    AngularSpeed, // radians per second
    Radius,
    DeltaRadius,
    Count
};

class ParticleColumns {
public:
    explicit ParticleColumns(std::size_t capacity);

    [[nodiscard]] std::size_t size() const { return m_size; }
    [[nodiscard]] float* operator[](Column c) { return m_values.get() + std::size_t(c) * m_stride; }
    [[nodiscard]] const float* operator[](Column c) const
    {
        return m_values.get() + std::size_t(c) * m_stride;
    }
    // Adds a particle at the end, its fields unset, and gives its index; the caller keeps within
    // the capacity.
    std::size_t add() { return m_size++; }
    // The last particle takes the place of the one at `index`.
    void remove(std::size_t index);
    [[nodiscard]] ParticleLook look(std::size_t index) const;

private:
    std::size_t m_stride; // the capacity, rounded up to whole 32-byte blocks of floats
    std::size_t m_size { 0 };
    std::unique_ptr<float[]> m_values;
};

// A read-only view of the live particles' looks, gathered from their columns.
class ParticleLooks {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ParticleLook;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ParticleLook;
        Iterator() = default;
        Iterator(const ParticleColumns* columns, std::size_t index)
            : m_columns(columns)
            , m_index(index)
        {
        }
        ParticleLook operator*() const { return m_columns->look(m_index); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator was = *this;
            ++m_index;
            return was;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }

    private:
        const ParticleColumns* m_columns { nullptr };
        std::size_t m_index { 0 };
    };

    explicit ParticleLooks(const ParticleColumns& columns)
        : m_columns(&columns)
    {
    }
    [[nodiscard]] std::size_t size() const { return m_columns->size(); }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] ParticleLook operator[](std::size_t i) const { return m_columns->look(i); }
    [[nodiscard]] ParticleLook front() const { return m_columns->look(0); }
    [[nodiscard]] ParticleLook back() const { return m_columns->look(size() - 1); }
    [[nodiscard]] Iterator begin() const { return { m_columns, 0 }; }
    [[nodiscard]] Iterator end() const { return { m_columns, size() }; }

private:
    const ParticleColumns* m_columns;
};

}
