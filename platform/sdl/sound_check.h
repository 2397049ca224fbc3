// Sounds decoded in full by the decoders the desktop plays them with (sound_decode.h), to tell
// whether they can be played: the asset check's door to them. No audio device is needed; a
// program without the MP3 decoder (the browser build's, or one where libmpg123 cannot be
// loaded) checks nothing and says why.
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
    SoundCheck(const SoundCheck&) = delete;
    SoundCheck& operator=(const SoundCheck&) = delete;

    // Why sounds cannot be decoded here; empty when they can. Without them none is checked.
    [[nodiscard]] const std::string& unavailable() const { return m_unavailable; }

    // Whether the sound plays; if not, what is wrong ("does not decode (...)", "holds no sound").
    engine::Result<> check(std::span<const std::uint8_t> bytes, SoundUse use) const;

private:
    std::string m_unavailable;
};

}
