/*
 * Generates sound by adding tones and noise into a buffer of float samples, then levels, fades and
 * encodes it. Layers are summed without a limit, so the buffer may go beyond 1 until normalise
 * rescales it; fadeEdges can follow because it only lowers samples. wavBytes comes last and clamps
 * what is still out of range.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

#include "draw.h"

namespace assetgen {

namespace {

double waveValue(Wave wave, double phase)
{
    // Phase in cycles; shapes are built from a few harmonics so they stay soft and free of aliasing.
    const double p = 2 * M_PI * phase;
    switch (wave) {
    case Wave::Sine:
        return std::sin(p);
    case Wave::Triangle:
        // Odd harmonics with alternating signs and 1/n² weights; at a quarter cycle they add up to
        // 0.81 * (1 + 1/9 + 1/25), about 0.93.
        return 0.81 * (std::sin(p) - std::sin(3 * p) / 9 + std::sin(5 * p) / 25);
    case Wave::Square:
        return 0.8 * (std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5 + std::sin(7 * p) / 7);
    case Wave::Saw:
        return 0.6 * (std::sin(p) + std::sin(2 * p) / 2 + std::sin(3 * p) / 3 + std::sin(4 * p) / 4);
    case Wave::Bell:
        return 0.7 * std::sin(p) + 0.2 * std::sin(2.76 * p) + 0.1 * std::sin(5.4 * p);
    }
    return 0;
}

// The release starts from the level reached at length, even in mid-attack or mid-decay, so a short
// note does not jump. The fade is squared: halfway through, a quarter of that level is left. An
// attack, decay or release of 0 skips its branch and never divides.
double envelopeValue(const Envelope& e, double t, double length)
{
    auto held = [&](double u) {
        if (u < e.attack)
            return u / e.attack;
        if (u < e.attack + e.decay)
            return 1.0 - (1.0 - e.sustain) * (u - e.attack) / e.decay;
        return e.sustain;
    };
    if (t < length)
        return held(t);
    const double r = t - length;
    return r >= e.release ? 0.0 : held(length) * (1.0 - r / e.release) * (1.0 - r / e.release);
}

}

// Adds to what the buffer already holds, for length plus the envelope's release. start must not be
// negative, because it becomes an unsigned index, and wrapping needs a buffer that is not empty.
void addTone(Sound& sound, double start, double length, double frequency, double amplitude, Wave wave,
    const Envelope& envelope, bool wrap, double glideTo)
{
    const std::size_t total = sound.samples.size();
    const auto first = static_cast<std::size_t>(std::llround(start * sound.rate));
    const auto count = static_cast<std::size_t>((length + envelope.release) * sound.rate);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= total) {
            if (!wrap)
                break;
            at %= total;
        }
        const double t = static_cast<double>(i) / sound.rate;
        // The glide is linear over length and stays at its target during the release: 780 to 520
        // passes 650 halfway. The tiny addend avoids dividing by a length of 0.
        const double f = glideTo > 0 ? frequency + (glideTo - frequency) * std::min(1.0, t / (length + 1e-9))
                                     : frequency;
        // Phase is summed sample by sample, so a changing frequency bends the wave without a jump.
        phase += f / sound.rate;
        phase -= std::floor(phase);
        sound.samples[at]
            += static_cast<float>(amplitude * envelopeValue(envelope, t, length) * waveValue(wave, phase));
    }
}

void addNoise(Sound& sound, double start, double length, double amplitude, std::uint64_t seed, bool wrap)
{
    Random random(seed);
    const std::size_t total = sound.samples.size();
    const auto first = static_cast<std::size_t>(std::llround(start * sound.rate));
    const auto count = static_cast<std::size_t>(length * sound.rate);
    double previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= total) {
            if (!wrap)
                break;
            at %= total;
        }
        const double white = random.uniform(-1, 1);
        const double bright = white - previous; // a first difference tilts the noise towards the highs
        previous = white;
        // Falls to e^-6, about 0.0025, by the end, so the noise needs no release.
        const double fall = std::exp(-6.0 * static_cast<double>(i) / count);
        sound.samples[at] += static_cast<float>(amplitude * bright * 0.5 * fall);
    }
}

double noteFrequency(int midi)
{
    // Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

void normalise(Sound& sound, double peak)
{
    float top = 0;
    for (float s : sound.samples)
        top = std::max(top, std::fabs(s));
    // A silent or empty buffer has no peak to divide by and is left as it is.
    if (top <= 0)
        return;
    const float k = static_cast<float>(peak / top);
    for (float& s : sound.samples)
        s *= k;
}

void fadeEdges(Sound& sound, double seconds)
{
    // Capped at half the buffer so that the two ramps cannot overlap. The first and last samples
    // are multiplied by 0.
    const std::size_t n = std::min(sound.samples.size() / 2, static_cast<std::size_t>(seconds * sound.rate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        sound.samples[i] *= k;
        sound.samples[sound.samples.size() - 1 - i] *= k;
    }
}

std::string wavBytes(const Sound& sound)
{
    std::string out;
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const auto dataSize = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out += "RIFF";
    // Counts everything after the first 8 bytes: 36 bytes of header plus the data, so 1000 samples
    // give 2036.
    u32(36 + dataSize);
    out += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<std::uint32_t>(sound.rate));
    u32(static_cast<std::uint32_t>(sound.rate * 2));
    u16(2);
    u16(16);
    out += "data";
    u32(dataSize);
    for (float s : sound.samples) {
        // Without the clamp, a sample beyond full scale would not fit in 16 bits. The range is
        // symmetric, from -32767 to 32767.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<std::uint16_t>(v));
    }
    return out;
}

}
