// A tiny additive synthesiser for the game's sounds: tones with envelopes mixed into a mono
// buffer, and the WAV and MP3 encodings of such a buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Mono samples in -1..1 at a fixed rate.
struct Sound {
    int rate = 44100;
    std::vector<float> samples;
};

enum class Wave { Sine, Triangle, Square, Saw, Bell };

// Envelope in seconds (attack, decay, release) and sustain level 0..1.
struct Envelope {
    double attack = 0.01, decay = 0.1, sustain = 0.7, release = 0.2;
};

// Adds a tone starting at `start` seconds, held for `length` seconds then released. With `wrap`,
// whatever rings past the end of the buffer is added to its beginning, so a loop stays seamless.
void addTone(Sound& sound, double start, double length, double frequency, double amplitude, Wave wave,
    const Envelope& envelope, bool wrap = false, double glideTo = 0.0);
// Adds a short noise burst (a hi-hat or a click), from a fixed-seed source.
void addNoise(
    Sound& sound, double start, double length, double amplitude, std::uint64_t seed, bool wrap = false);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteFrequency(int midi);
// Scales the buffer so its highest peak reaches `peak`.
void normalise(Sound& sound, double peak);
// Ramps the first and last `seconds` to zero, so the file starts and ends on silence.
void fadeEdges(Sound& sound, double seconds);

// 16-bit PCM mono WAV file bytes.
std::string wavBytes(const Sound& sound);
// MP3 file bytes at a constant bit rate (kilobits per second); empty on an encoder failure.
std::string mp3Bytes(const Sound& sound, int kbps);

}
