// The desktop's sound decoders, for its mixer and the sound check: MP3 by libmpg123 (opened
// through mpg123_library.h, which must load) and WAV by SDL, both to the mixer's frames, 16-bit
// stereo at 44100 Hz (two samples a frame, left then right).
#pragma once

#include "engine/result.h"
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

struct mpg123_handle_struct;

namespace desktop {

inline constexpr int mixRate = 44100;
inline constexpr int mixChannels = 2;

// An MP3 decoded as it is read, from bytes that must outlive it; nothing is printed.
class Mp3Stream {
public:
    // The stream, or why the bytes do not open as MP3 (libmpg123's reason).
    [[nodiscard]] static engine::Result<std::unique_ptr<Mp3Stream>> open(std::span<const std::uint8_t> bytes);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // Fills `out` with the next whole frames; the samples written, fewer than asked at the end
    // (or where the rest does not decode: the reason is then kept in problem()).
    std::size_t read(std::span<std::int16_t> out);
    // Back to the first frame; false when that fails.
    [[nodiscard]] bool rewind();
    // Why the last read stopped short of the end; empty when it did not.
    [[nodiscard]] const std::string& problem() const { return m_problem; }

private:
    explicit Mp3Stream(std::span<const std::uint8_t> bytes);
    // libmpg123's reader over the bytes.
    static ssize_t readBytes(void* self, void* into, std::size_t count);
    static off_t seekBytes(void* self, off_t to, int whence);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at { 0 };
    mpg123_handle_struct* m_handle { nullptr };
    std::string m_problem;
};

// A sound decoded whole (a WAV, or else an MP3) to the mixer's frames, or why it does not decode.
[[nodiscard]] engine::Result<std::vector<std::int16_t>> decodeWhole(std::span<const std::uint8_t> bytes);

}
