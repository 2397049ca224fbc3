// Mixes one music track (looping or once, paused or not) and up to `effectChannels` effects at
// once, each at its full level and clipped where they add up past it, into SDL's audio device.
// On the desktop the mixer is the game's own: music streamed from MP3 by libmpg123, effects
// decoded whole (WAV by SDL, or MP3), mixed as 16-bit stereo at 44100 Hz (sound_decode.h). The
// browser's is SDL2_mixer, built with the page's libraries. Every call is on the game's thread;
// the device's thread only mixes.
#pragma once

#include "engine/result.h"
#include "engine/services.h"
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace desktop {

class SoundMixer {
public:
    static constexpr int effectChannels = 16;

    // A loaded track; it plays from the bytes it was loaded from, which must outlive it.
    struct Music;
    // A loaded effect, decoded whole: its bytes may go.
    struct Effect;
    struct Free {
        void operator()(Music* music) const;
        void operator()(Effect* effect) const;
    };
    using MusicPtr = std::unique_ptr<Music, Free>;
    using EffectPtr = std::unique_ptr<Effect, Free>;

    // Where the mix goes: SDL's audio device, or (desktop only) frames the caller pulls.
    enum class Output { Device, Pulled };

    // Why sounds cannot be decoded in this program (the decoder's library is missing); empty
    // when they can. Asked before open().
    [[nodiscard]] static std::string unavailable();
    // Opens the output; SDL's audio subsystem must be running for a device. Why not, if not.
    [[nodiscard]] static engine::Result<std::unique_ptr<SoundMixer>> open(Output output);
    // Closes the device. The sounds loaded through it go first, once stopped.
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    [[nodiscard]] engine::Result<MusicPtr> loadMusic(std::span<const std::uint8_t> bytes);
    [[nodiscard]] engine::Result<EffectPtr> loadEffect(std::span<const std::uint8_t> bytes);

    // Starts `music` from its beginning, unpaused, in place of the track before; it must stay
    // loaded while it plays. Why not, if it cannot.
    [[nodiscard]] engine::Result<> playMusic(const Music& music, engine::Looping looping);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    // On a free channel, from its beginning; dropped when every channel is busy.
    void playEffect(const Effect& effect);
    void stopEffects();

    // What sounds now: a track started and not ended or stopped (paused or not), where it is,
    // and the effects still sounding.
    struct Heard {
        bool music { false };
        bool paused { false };
        double musicSeconds { 0 };
        int effects { 0 };
    };
    [[nodiscard]] Heard heard() const;

    // Pulled output only: mixes the next frames (two samples each) into `out`.
    void pull(std::span<std::int16_t> out);

private:
    struct State;
    explicit SoundMixer(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

}
