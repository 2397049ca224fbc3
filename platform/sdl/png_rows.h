// The rows of a plain 8-bit RGB or RGBA PNG picture, inflated, turned into BGRA pixels: each row's
// filter is undone and its channels reordered in one pass, the row above read back from the
// pixels already written. The arithmetic is the PNG format's own, so the pixels are libpng's.
#pragma once

#include <cstddef>
#include <cstdint>

namespace desktop {

enum class Channels { Rgb = 3, Rgba = 4 };

// Where a run of rows comes from and goes to. `filtered` is the first row as inflated (its
// filter type byte, then `width` pixels of 3 or 4 bytes), the next `stride` bytes on; `above` is
// the row above it as BGRA pixels (zeros for a picture's first row); `out` takes the first row's
// `width` BGRA pixels (opaque for RGB), the next `pitch` bytes on. `out` may overlap `filtered`
// only where no pixel is written before the filtered bytes it covers are read, as when the rows
// are inflated into the tail of the pixels (png_split.h); never `above`.
struct RowRun {
    Channels channels { Channels::Rgb };
    const std::uint8_t* filtered { nullptr };
    std::size_t stride { 0 };
    const std::uint8_t* above { nullptr };
    std::uint8_t* out { nullptr };
    std::ptrdiff_t pitch { 0 };
    int width { 0 };
    int rows { 0 };
};

// False at a row whose filter type is none of the five; that row and those after it are then
// undefined.
[[nodiscard]] bool unfilterRows(const RowRun& run);

// The same in plain C++, which unfilterRows is wherever there is no vector code for this
// machine; here so that it is tested on every machine.
[[nodiscard]] bool unfilterRowsPlain(const RowRun& run);

}
