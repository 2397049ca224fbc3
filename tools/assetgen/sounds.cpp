/*
 * Composes the game's sounds from synthesised tones and noise and stores them in the pack as WAV
 * or MP3 bytes. Each sound starts as a silent buffer of fixed length, has its layers added, and is
 * then normalised, faded at the edges and encoded. The effects are written out directly as layers.
 * The music is first described as a Piece in beats and MIDI notes, which render turns into
 * samples, folding tails past the end back to the start so that the piece can loop.
 */
#include "sounds.h"

#include "synth.h"

namespace assetgen {

namespace {

// The length chosen here is final: layers added later never extend the buffer, so whatever runs
// past the end is cut off or, with wrapping, folded back to the start.
Sound silence(double seconds, int rate = 44100)
{
    Sound s;
    s.rate = rate;
    s.samples.assign(static_cast<std::size_t>(seconds * rate), 0.0f);
    return s;
}

// A soft wooden tap: a short falling sine with a touch of noise at its start.
Sound buttonTap()
{
    Sound s = silence(0.12);
    // The tone is released after 0.01 s, while still decaying from its peak, at a level of 1 -
    // 0.008 / 0.05 = 0.84. With a sustain of 0, a hold longer than attack plus decay would leave
    // the release nothing to fade.
    addTone(s, 0, 0.01, 780, 0.8, Wave::Sine, { 0.002, 0.05, 0.0, 0.05 }, false, 520);
    addTone(s, 0, 0.01, 1560, 0.2, Wave::Sine, { 0.001, 0.02, 0.0, 0.02 });
    addNoise(s, 0, 0.012, 0.25, 7);
    normalise(s, 0.6);
    fadeEdges(s, 0.002);
    return s;
}

// A bright two-note chime rising a fifth.
Sound correctTap()
{
    Sound s = silence(0.8);
    const Envelope bell { 0.003, 0.3, 0.0, 0.3 };
    addTone(s, 0.0, 0.05, noteFrequency(88), 0.6, Wave::Bell, bell); // E6
    addTone(s, 0.08, 0.1, noteFrequency(95), 0.7, Wave::Bell, bell); // B6
    addTone(s, 0.08, 0.1, noteFrequency(100), 0.2, Wave::Sine, bell); // E7 sparkle
    normalise(s, 0.75);
    fadeEdges(s, 0.003);
    return s;
}

// A low, short buzz falling a little in pitch.
Sound wrongTap()
{
    Sound s = silence(0.35);
    addTone(s, 0, 0.22, 130, 0.6, Wave::Square, { 0.01, 0.05, 0.8, 0.08 }, false, 98);
    // Slightly detuned from the 130 Hz tone and gliding alongside it, so the two drift in and out
    // of step and sound rough.
    addTone(s, 0, 0.22, 133, 0.4, Wave::Saw, { 0.01, 0.05, 0.8, 0.08 }, false, 100);
    normalise(s, 0.6);
    fadeEdges(s, 0.004);
    return s;
}

// A short brass-like fanfare: a rising arpeggio and a held major chord.
Sound levelFinish()
{
    // Leaves room for the held chord, which starts at 0.6 s and lasts 0.9 s plus a 0.9 s release,
    // ending at 2.4 s.
    Sound s = silence(2.6);
    const Envelope brass { 0.02, 0.12, 0.75, 0.25 };
    const int notes[] = { 67, 72, 76, 79 };
    for (int i = 0; i < 4; ++i) {
        addTone(s, i * 0.13, 0.11, noteFrequency(notes[i]), 0.5, Wave::Saw, brass);
        addTone(s, i * 0.13, 0.11, noteFrequency(notes[i] + 12), 0.15, Wave::Sine, brass);
    }
    const Envelope held { 0.03, 0.3, 0.6, 0.9 };
    for (int n : { 72, 76, 79, 84 })
        addTone(s, 0.6, 0.9, noteFrequency(n), 0.32, Wave::Saw, held);
    addTone(s, 0.6, 0.9, noteFrequency(48), 0.5, Wave::Triangle, held);
    for (int i = 0; i < 6; ++i)
        addTone(s, 0.6 + i * 0.07, 0.05, noteFrequency(96 + (i % 3) * 4), 0.12, Wave::Bell,
            { 0.002, 0.2, 0, 0.3 });
    normalise(s, 0.8);
    fadeEdges(s, 0.01);
    return s;
}

// A note of a melody line: start and length in beats, MIDI note (0 for a rest).
struct Step {
    // Both are in beats counted from the start of the piece, not of the bar; render converts them
    // to seconds.
    double beat, beats;
    int note;
};

// One piece of looping music: chords (one a bar), a bass, a melody and a light beat.
struct Piece {
    // Beats per minute; it is a divisor, so it must not be 0.
    double tempo;
    std::vector<std::vector<int>> chords; // per bar, MIDI notes
    std::vector<Step> melody;
    Wave lead;
    // Scales both the thump and the noise of the beat; 0 leaves the beat silent.
    double beatAmount;
    // Base for the noise seeds; render adds the running beat number to it.
    std::uint64_t seed;
};

// Mixes the whole piece into a buffer exactly as long as its bars of four beats: 16 bars at tempo
// 116 give 64 * 60 / 116, about 33.1 s. Each layer is added with wrapping on, so a note still
// sounding at the end carries on over the opening bar.
Sound render(const Piece& piece)
{
    const double beat = 60.0 / piece.tempo;
    const std::size_t bars = piece.chords.size();
    Sound s = silence(bars * 4 * beat);
    const Envelope pad { 0.25, 0.4, 0.6, 0.6 };
    const Envelope pluck { 0.005, 0.25, 0.25, 0.2 };
    const Envelope bass { 0.01, 0.2, 0.6, 0.15 };
    const Envelope lead { 0.02, 0.15, 0.6, 0.25 };
    for (std::size_t bar = 0; bar < bars; ++bar) {
        const double t = bar * 4 * beat;
        // A chord needs at least one note, as chord[0] is the bass root and the size is a divisor.
        // With three notes the eighths pick indices 0, 2, 1, 0 and then the same again; the e / 4
        // term is what brings the second half back to 0.
        const auto& chord = piece.chords[bar];
        for (int n : chord)
            addTone(s, t, 3.6 * beat, noteFrequency(n), 0.07, Wave::Triangle, pad, true);
        // Broken chord in eighths for motion.
        for (int e = 0; e < 8; ++e)
            addTone(s, t + e * beat / 2, beat * 0.3,
                noteFrequency(chord[(e * 2 + e / 4) % chord.size()] + 12), 0.05, Wave::Sine, pluck, true);
        addTone(s, t, 1.6 * beat, noteFrequency(chord[0] - 12), 0.12, Wave::Triangle, bass, true);
        // Every second bar moves this note up a fifth: over a chord rooted on 57 the bass plays 45
        // and then 52.
        addTone(s, t + 2 * beat, 1.6 * beat, noteFrequency(chord[0] - 12 + (bar % 2 ? 7 : 0)), 0.11,
            Wave::Triangle, bass, true);
        // The thump falls on the first and third beats, the noise halfway through all four. Every
        // noise hit gets its own seed, so the hits are not copies of one another.
        for (int b = 0; b < 4; ++b) {
            if (b % 2 == 0)
                addTone(s, t + b * beat, 0.05, 110, 0.25 * piece.beatAmount, Wave::Sine,
                    { 0.002, 0.12, 0, 0.05 }, true, 45);
            addNoise(s, t + (b + 0.5) * beat, 0.05, 0.12 * piece.beatAmount, piece.seed + bar * 4 + b, true);
        }
    }
    for (const Step& step : piece.melody)
        if (step.note > 0) {
            // Sounding for 0.85 of the written length starts the release early, which keeps
            // repeated notes apart.
            addTone(s, step.beat * beat, step.beats * beat * 0.85, noteFrequency(step.note), 0.28, piece.lead,
                lead, true);
            addTone(s, step.beat * beat, step.beats * beat * 0.85, noteFrequency(step.note + 12), 0.04,
                Wave::Sine, lead, true);
        }
    // The total is rescaled here, so the amplitudes above matter only relative to one another.
    normalise(s, 0.7);
    fadeEdges(s, 0.008);
    return s;
}

// Builds a melody from bar-long phrases: each phrase is a list of (beats, note) pairs.
std::vector<Step> phrases(const std::vector<std::vector<std::pair<double, int>>>& bars)
{
    std::vector<Step> steps;
    double at = 0;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        // Each bar starts afresh at a multiple of four beats, so a phrase of the wrong length
        // cannot shift the bars after it. Lengths 1, 0.5, 0.5, 1, 1 in the first bar start at
        // beats 0, 1, 1.5, 2 and 3.
        at = bar * 4.0;
        for (const auto& [beats, note] : bars[bar]) {
            steps.push_back({ at, beats, note });
            at += beats;
        }
    }
    return steps;
}

Piece titlePiece()
{
    // C major, bright and bouncy: C - Am - F - G, twice over with a varied tune, 16 bars.
    const std::vector<int> C { 60, 64, 67 }, Am { 57, 60, 64 }, F { 53, 57, 60 }, G { 55, 59, 62 },
        Em { 52, 55, 59 }, Dm { 50, 53, 57 };
    Piece p;
    p.tempo = 116;
    // One chord per melody bar. The chords alone set the length of the piece, so a longer melody
    // would wrap over the beginning.
    p.chords = { C, Am, F, G, C, Am, Dm, G, F, G, Em, Am, F, G, C, C };
    p.melody = phrases({
        { { 1, 72 }, { 0.5, 74 }, { 0.5, 76 }, { 1, 79 }, { 1, 76 } },
        { { 1, 76 }, { 0.5, 74 }, { 0.5, 72 }, { 2, 69 } },
        { { 1, 69 }, { 0.5, 72 }, { 0.5, 74 }, { 1, 77 }, { 1, 76 } },
        { { 1, 74 }, { 1, 71 }, { 2, 67 } },
        { { 1, 72 }, { 0.5, 74 }, { 0.5, 76 }, { 1, 79 }, { 1, 81 } },
        { { 1, 79 }, { 0.5, 76 }, { 0.5, 72 }, { 2, 76 } },
        { { 1, 74 }, { 0.5, 77 }, { 0.5, 81 }, { 1, 79 }, { 1, 77 } },
        { { 3, 74 }, { 1, 0 } },
        { { 1, 77 }, { 1, 76 }, { 1, 74 }, { 1, 72 } },
        { { 1, 74 }, { 1, 76 }, { 2, 79 } },
        { { 1, 79 }, { 0.5, 76 }, { 0.5, 79 }, { 1, 83 }, { 1, 79 } },
        { { 2, 81 }, { 1, 76 }, { 1, 72 } },
        { { 1, 72 }, { 1, 74 }, { 1, 77 }, { 1, 81 } },
        { { 1, 79 }, { 1, 77 }, { 1, 76 }, { 1, 74 } },
        { { 2, 72 }, { 1, 76 }, { 1, 79 } },
        { { 3, 84 }, { 1, 0 } },
    });
    p.lead = Wave::Triangle;
    p.beatAmount = 1.0;
    p.seed = 100;
    return p;
}

Piece levelPiece()
{
    // F major, calm and curious, so it does not tire over a long search: 12 bars.
    const std::vector<int> F { 53, 57, 60 }, Dm { 50, 53, 57 }, Bb { 58, 62, 65 }, C { 48, 52, 55 },
        Gm { 55, 58, 62 }, Am { 57, 60, 64 };
    Piece p;
    p.tempo = 92;
    // Twelve bars, matching the twelve phrases below; at tempo 92 they last about 31.3 s.
    p.chords = { F, Dm, Bb, C, F, Am, Gm, C, Bb, C, F, F };
    p.melody = phrases({
        { { 1.5, 72 }, { 0.5, 69 }, { 1, 72 }, { 1, 77 } },
        { { 2, 74 }, { 1, 72 }, { 1, 69 } },
        { { 1.5, 70 }, { 0.5, 72 }, { 1, 74 }, { 1, 77 } },
        { { 3, 76 }, { 1, 0 } },
        { { 1.5, 72 }, { 0.5, 69 }, { 1, 72 }, { 1, 77 } },
        { { 2, 76 }, { 1, 72 }, { 1, 69 } },
        { { 1, 70 }, { 1, 74 }, { 1, 79 }, { 1, 77 } },
        { { 3, 76 }, { 1, 0 } },
        { { 1, 74 }, { 1, 77 }, { 1, 81 }, { 1, 79 } },
        { { 1, 76 }, { 1, 72 }, { 2, 79 } },
        { { 1.5, 77 }, { 0.5, 76 }, { 1, 74 }, { 1, 72 } },
        { { 3, 77 }, { 1, 0 } },
    });
    p.lead = Wave::Sine;
    p.beatAmount = 0.6;
    p.seed = 200;
    return p;
}

}

void writeEffects(PackWriter& pack)
{
    pack.bytes("Button Tap.wav", wavBytes(buttonTap()));
    pack.bytes("Correct_tap.wav", wavBytes(correctTap()));
    pack.bytes("Wrong_tap.wav", wavBytes(wrongTap()));
    // An empty result from the encoder means that no file is written, while the WAV effects are
    // already in the pack.
    const std::string fanfare = mp3Bytes(levelFinish(), 96);
    if (!fanfare.empty())
        pack.bytes("Level_Finish.mp3", fanfare);
}

void writeMusic(PackWriter& pack)
{
    for (const auto& [name, piece] :
        { std::pair { "BGM.mp3", titlePiece() }, std::pair { "BGM_Level.mp3", levelPiece() } }) {
        const std::string bytes = mp3Bytes(render(piece), 96);
        if (!bytes.empty())
            pack.bytes(name, bytes);
    }
}

}
