// The monkey's source of randomness: a small, fast generator whose sequence is fixed by its seed,
// so a run can be repeated exactly from the seed it reports.
#pragma once

#include <cstdint>

namespace driver::monkey {

// splitmix64.
class Rng {
public:
    // The seed is mixed first, so that neighbouring seeds give unrelated sequences.
    explicit Rng(std::uint64_t seed)
        : m_state(mix(seed ^ 0x632BE59BD9B4E019ull))
    {
    }
    std::uint64_t next() { return mix(m_state += 0x9E3779B97F4A7C15ull); }
    // 0 .. n-1
    int below(int n) { return n <= 0 ? 0 : int(next() % std::uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    float unit() { return float(next() >> 40) / float(1u << 24); }
    bool chance(float p) { return unit() < p; }

private:
    static std::uint64_t mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t m_state;
};

}
