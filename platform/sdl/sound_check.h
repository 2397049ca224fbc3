// Sounds decoded in full by SDL2_mixer, the decoder the desktop plays them with, to tell whether
// they can be played: the asset check's door to the mixer (loaded here, mixer_library.h). The
// mixer is opened on SDL's dummy audio driver (no sound card needed) for the life of the object.
#pragma once

#include "engine/result.h"
#include "engine/sound_read.h"
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace desktop {

// How the desktop plays a sound: as streamed music or as an effect decoded whole.
using engine::SoundUse;

class SoundCheck {
public:
    SoundCheck();
    ~SoundCheck();
    SoundCheck(const SoundCheck&) = delete;
    SoundCheck& operator=(const SoundCheck&) = delete;

    // Why the mixer could not be opened; empty when it was. Without it no sound is checked.
    [[nodiscard]] const std::string& unavailable() const { return m_unavailable; }

    // Whether the sound plays; if not, what is wrong ("does not decode (...)", "holds no sound").
    engine::Result<> check(std::span<const std::uint8_t> bytes, SoundUse use) const;

private:
    std::string m_unavailable;
    bool m_subsystem { false };
    bool m_mixer { false }; // the mixer loaded and started
    bool m_open { false };
};

}
