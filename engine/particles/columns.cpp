/*
 * Allocates the columns as one block of floats, and moves or reads a particle by using the same
 * index in several columns.
 */
#include "engine/particles/columns.h"

namespace engine {

// The stride is rounded up to a multiple of 8: a capacity of 10 gives 16.
ParticleColumns::ParticleColumns(std::size_t capacity)
    : m_stride((capacity + 7) / 8 * 8)
    // Left uninitialised: a large pool's pages are only touched as particles fill them.
    , m_values(new float[m_stride * std::size_t(Column::Count)])
{
}

// Needs at least one particle. Order is not kept, so a loop that removes as it goes must visit
// `index` again.
void ParticleColumns::remove(std::size_t index)
{
    std::size_t last = m_size - 1;
    if (index != last) {
        for (std::size_t c = 0; c < std::size_t(Column::Count); ++c) {
            float* column = m_values.get() + c * m_stride;
            column[index] = column[last];
        }
    }
    m_size = last;
}

ParticleLook ParticleColumns::look(std::size_t i) const
{
    const ParticleColumns& c = *this;
    return { { c[Column::X][i], c[Column::Y][i] }, c[Column::Size][i], c[Column::Rotation][i],
        { c[Column::Red][i], c[Column::Green][i], c[Column::Blue][i], c[Column::Alpha][i] } };
}

}
