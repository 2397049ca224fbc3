/*
 * Turns sound bytes in memory into interleaved 16-bit samples at the mixer's rate and channel
 * count. decodeWhole looks at the first bytes: a WAV goes through SDL's loader and converter,
 * anything else is opened as an Mp3Stream and drained block by block. libmpg123 pulls the bytes
 * through readBytes and seekBytes, which share the position m_at. read() and rewind() need a
 * stream that open() returned.
 */
#include "platform/sdl/sound_decode.h"

#include "platform/sdl/mpg123_library.h"
#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cstring>

namespace desktop {

namespace {

// Dereferences ifOk() untested: MP3 code may run only once the library has loaded, which
// SoundCheck makes sure of first.
const Mpg123Calls& mpg123()
{
    return *mpg123Library().ifOk();
}

bool isWav(std::span<const std::uint8_t> b)
{
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0
        && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

// A WAV decoded by SDL, converted to the mixer's frames.
engine::Result<std::vector<std::int16_t>> decodeWav(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > std::size_t(INT_MAX))
        return engine::Problem { "it is too large" };
    SDL_AudioSpec spec {};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 has SDL close rw, on failure too.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &data, &length))
        return engine::Problem { SDL_GetError() };
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, mixChannels, mixRate)
        < 0) {
        // Copied before SDL_FreeWAV, as a later SDL call may replace the message.
        std::string why = SDL_GetError();
        SDL_FreeWAV(data);
        return engine::Problem { why };
    }
    // The conversion works in place, in a buffer large enough for its widest step.
    std::vector<std::uint8_t> work(std::size_t(length) * std::size_t(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return engine::Problem { SDL_GetError() };
    std::size_t bytesOut = cvt.needed ? std::size_t(cvt.len_cvt) : length;
    // Cut to whole frames: with two channels a frame is 4 bytes, so 10 bytes give 2 frames and the
    // last 2 bytes are dropped.
    std::size_t frames = bytesOut / (sizeof(std::int16_t) * mixChannels);
    std::vector<std::int16_t> samples(frames * mixChannels);
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

}

Mp3Stream::Mp3Stream(std::span<const std::uint8_t> bytes)
    : m_bytes(bytes)
{
}

Mp3Stream::~Mp3Stream()
{
    if (m_handle) {
        mpg123().mpg123_close(m_handle);
        mpg123().mpg123_delete(m_handle);
    }
}

ssize_t Mp3Stream::readBytes(void* self, void* into, std::size_t count)
{
    auto& s = *static_cast<Mp3Stream*>(self);
    // m_at never passes the size, so this cannot wrap; at the end it gives 0, which libmpg123
    // takes as the end of the data.
    std::size_t n = std::min(count, s.m_bytes.size() - s.m_at);
    std::memcpy(into, s.m_bytes.data() + s.m_at, n);
    s.m_at += n;
    return ssize_t(n);
}

off_t Mp3Stream::seekBytes(void* self, off_t to, int whence)
{
    auto& s = *static_cast<Mp3Stream*>(self);
    off_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(s.m_at) : off_t(s.m_bytes.size());
    off_t at = from + to;
    // The end itself is a valid place. A refused seek leaves m_at alone: from 40, SEEK_CUR with
    // -50 gives -10 and returns -1.
    if (at < 0 || at > off_t(s.m_bytes.size()))
        return -1;
    s.m_at = std::size_t(at);
    return at;
}

engine::Result<std::unique_ptr<Mp3Stream>> Mp3Stream::open(std::span<const std::uint8_t> bytes)
{
    const Mpg123Calls& m = mpg123();
    // libmpg123 is given this object's address as its reader handle, so it lives on the heap and
    // stays put when the pointer is returned.
    std::unique_ptr<Mp3Stream> s(new Mp3Stream(bytes));
    int error = MPG123_OK;
    s->m_handle = m.mpg123_new(nullptr, &error);
    if (!s->m_handle)
        return engine::Problem { m.mpg123_plain_strerror(error) };
    // Every track comes out as the mixer's frames: libmpg123 spreads mono over both sides and
    // resamples other rates.
    m.mpg123_param(s->m_handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    // Clears the accepted formats, so that the one set next is the only output possible.
    m.mpg123_format_none(s->m_handle);
    if (m.mpg123_format(s->m_handle, mixRate, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK
        || m.mpg123_replace_reader_handle(s->m_handle, readBytes, seekBytes, nullptr) != MPG123_OK
        || m.mpg123_open_handle(s->m_handle, s.get()) != MPG123_OK)
        return engine::Problem { m.mpg123_strerror(s->m_handle) };
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // The first frame is found here: bytes that hold none are not MP3.
    if (m.mpg123_getformat(s->m_handle, &rate, &channels, &encoding) != MPG123_OK)
        return engine::Problem { m.mpg123_strerror(s->m_handle) };
    return s;
}

std::size_t Mp3Stream::read(std::span<std::int16_t> out)
{
    const Mpg123Calls& m = mpg123();
    std::size_t frameBytes = sizeof(std::int16_t) * mixChannels;
    std::size_t want = out.size() / mixChannels * frameBytes;
    std::size_t got = 0;
    // Cleared per call: afterwards a short count with no problem means the track's end.
    m_problem.clear();
    auto* into = reinterpret_cast<unsigned char*>(out.data());
    while (got < want) {
        std::size_t done = 0;
        int status = m.mpg123_read(m_handle, into + got, want - got, &done);
        got += done;
        if (status == MPG123_DONE)
            break;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
            m_problem = m.mpg123_strerror(m_handle);
            break;
        }
        // A new format may be announced with no bytes, and the loop goes on; MPG123_OK with none
        // could repeat forever.
        if (done == 0 && status == MPG123_OK) {
            m_problem = "the decoder makes no progress";
            break;
        }
    }
    return got / frameBytes * mixChannels;
}

bool Mp3Stream::rewind()
{
    // Opened afresh rather than sought: a seek leaves the decoder's state from the end, and the
    // first samples would differ from the track's own.
    const Mpg123Calls& m = mpg123();
    m.mpg123_close(m_handle);
    // Must come before the reopening, which reads from m_at. The output format and reader
    // callbacks set in open() stay with the handle.
    m_at = 0;
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    return m.mpg123_open_handle(m_handle, this) == MPG123_OK
        && m.mpg123_getformat(m_handle, &rate, &channels, &encoding) == MPG123_OK;
}

engine::Result<std::vector<std::int16_t>> decodeWhole(std::span<const std::uint8_t> bytes)
{
    if (isWav(bytes))
        return decodeWav(bytes);
    auto opened = Mp3Stream::open(bytes);
    if (!opened.ok())
        return engine::Problem { opened.problem() };
    Mp3Stream& stream = *opened.value();
    std::vector<std::int16_t> samples;
    constexpr std::size_t step = 8192 * mixChannels;
    for (;;) {
        std::size_t at = samples.size();
        samples.resize(at + step);
        std::size_t got = stream.read(std::span(samples).subspan(at));
        samples.resize(at + got);
        // Tested before the short count, or a track that breaks off would pass for a shorter one.
        if (!stream.problem().empty())
            return engine::Problem { stream.problem() };
        // 20000 frames come as 8192, 8192 and 3616; exactly 16384 take a third read that gives 0.
        if (got < step)
            break;
    }
    samples.shrink_to_fit();
    return samples;
}

}
