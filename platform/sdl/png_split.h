// A PNG decoder for the large pictures a frame waits on: the image data is inflated and the rows
// are unfiltered from there into BGRA pixels (png_rows.h). With libdeflate the whole stream is
// inflated at once, into the tail of an RGB picture's pixels or into scratch memory, and the rows
// follow, on the caller's thread; an RGBA picture whose decode spares memory is inflated by zlib
// a batch of rows at a time into a small buffer instead, each batch unfiltered before the next.
// With zlib alone (the browser's build, or LETTERHUNT_LIBDEFLATE=OFF) the stream is inflated in
// steps into scratch memory on one thread while another unfilters the rows behind it. Only plain
// 8-bit RGB and RGBA pictures, not interlaced, whose colours need no conversion (no gamma,
// chromaticity, ICC profile, significant-bits or transparency chunks); any other picture is left
// to libpng. The checks are libpng's: chunk CRCs, the zlib stream's own checksum, the filter
// types, the data's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace desktop {

// Whether decodeSplit can take this picture of `width` x `height` (its header already read).
[[nodiscard]] bool canDecodeSplit(std::span<const std::uint8_t> png, int width, int height);

// Whether decodeSplit works its rows through `beside` while it inflates (zlib), rather than all
// on the caller's thread (libdeflate).
[[nodiscard]] bool splitUsesHelper();

// Where decodeSplit inflates the rows: into scratch memory holding them all, into the tail of the
// pixels the rows become, which an RGB picture's rows fit behind when its pixel rows are packed,
// or a batch at a time into scratch memory of a few rows. Memory a process touches for the first
// time costs a page fault a page, a good part of a large picture's decode; its pixels' memory is
// touched already, when the texture is made. An RGBA picture's rows are a byte a row longer than
// its pixels and do not fit there; in batches they need some 128 KiB rather than the picture's
// size again, but zlib inflates them, up to 25 times slower than libdeflate does all at once.
enum class RowsIn { Scratch, Pixels, Batches };

// What a decode spares most: time, when a frame waits on a whole scene's pictures at once, or
// memory, for a picture decoded ahead of its first frame (behind a fade) or one of the few a scene
// on screen adds (a panel), where a few milliseconds more cost nothing a player sees.
enum class Spare { Time, Memory };

// Pixels where this picture allows it (an RGB picture of at least 16 x 16, `pitch` four bytes a
// pixel, inflated at once by libdeflate); otherwise, where libdeflate is, Batches when memory is
// to be spared; Scratch for the rest.
[[nodiscard]] RowsIn rowsPlacement(
    std::span<const std::uint8_t> png, int width, int height, int pitch, Spare spare = Spare::Time);

// The scratch memory decodeSplit needs for such a picture: its inflated rows (a batch of them
// for Batches, none for Pixels), and with libdeflate for Pixels or Scratch the image data gathered
// into one piece when it comes in several chunks.
[[nodiscard]] std::size_t splitScratchBytes(
    std::span<const std::uint8_t> png, int width, int height, RowsIn rows = RowsIn::Scratch);

// Runs `job` on another thread, if one is free, and returns once it has run.
using RunBeside = std::function<void(std::function<void()> job, std::function<void()> here)>;

// Decodes into `pixels` (BGRA, `pitch` bytes a row), reading back the row above from there.
// `scratch` (splitScratchBytes long) is the caller's, so that large blocks are not left behind in
// a worker thread's own heap; for Batches, any length of at least a row's inflated bytes will do.
// False on any fault in the data; the pixels are then undefined.
[[nodiscard]] bool decodeSplit(std::span<const std::uint8_t> png, std::span<std::uint8_t> scratch,
    void* pixels, int pitch, int width, int height, const RunBeside& beside, RowsIn rows = RowsIn::Scratch);

}
