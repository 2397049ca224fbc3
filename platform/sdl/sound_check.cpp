/*
 * Runs a sound through the desktop's own decoders and turns the first failure into a message. The
 * constructor settles once whether decoding is possible; with a reason stored, check() passes the
 * bytes unexamined, so a caller needs unavailable() to tell a sound that plays from one not looked
 * at.
 */
#include "platform/sdl/sound_check.h"

#ifndef __EMSCRIPTEN__
#include "platform/sdl/mpg123_library.h"
#include "platform/sdl/sound_decode.h"
#endif

namespace desktop {

SoundCheck::SoundCheck()
{
#ifdef __EMSCRIPTEN__
    m_unavailable = "this build has no MP3 decoder";
#else
    m_unavailable = mpg123Library().problem();
#endif
}

engine::Result<> SoundCheck::check(std::span<const std::uint8_t> bytes, SoundUse use) const
{
#ifdef __EMSCRIPTEN__
    (void)bytes;
    (void)use;
    return {};
#else
    if (!m_unavailable.empty())
        return {};
    // Music is opened as the desktop opens it, to stream; then, as every sound, decoded whole.
    if (use == SoundUse::Music) {
        // Only the opening is tried: the stream is closed again when this if ends.
        if (auto stream = Mp3Stream::open(bytes); !stream.ok())
            return engine::Problem { "does not open as music (" + stream.problem() + ")" };
    }
    auto samples = decodeWhole(bytes);
    if (!samples.ok())
        return engine::Problem { "does not decode (" + samples.problem() + ")" };
    if (samples.value().empty())
        return engine::Problem { "holds no sound" };
    return {};
#endif
}

}
