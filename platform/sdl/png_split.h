// A PNG decoder for the large pictures a frame waits on: the image data is inflated in one stage
// and the rows are unfiltered and turned into BGRA pixels in another (png_rows.h), the two
// running at once on two threads. Only plain 8-bit RGB and RGBA pictures, not interlaced, whose
// colours need no conversion (no gamma, chromaticity, ICC profile, significant-bits or
// transparency chunks); any other picture is left to libpng. The checks are libpng's: chunk
// CRCs, the zlib stream's own checksum, the filter types, the data's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace desktop {

// Whether decodeSplit can take this picture of `width` x `height` (its header already read).
[[nodiscard]] bool canDecodeSplit(std::span<const std::uint8_t> png, int width, int height);

// The scratch memory decodeSplit needs for such a picture (its inflated rows).
[[nodiscard]] std::size_t splitScratchBytes(std::span<const std::uint8_t> png, int width, int height);

// Runs `job` on another thread, if one is free, and returns once it has run.
using RunBeside = std::function<void(std::function<void()> job, std::function<void()> here)>;

// Decodes into `pixels` (BGRA, `pitch` bytes a row), reading back the row above from there: the
// unfiltering runs through `beside` while the caller inflates. `scratch` (splitScratchBytes long)
// is the caller's, so that large blocks are not left behind in a worker thread's own heap. False
// on any fault in the data; the pixels are then undefined.
[[nodiscard]] bool decodeSplit(std::span<const std::uint8_t> png, std::span<std::uint8_t> scratch,
    void* pixels, int pitch, int width, int height, const RunBeside& beside);

}
