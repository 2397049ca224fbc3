// Colour arithmetic on plain decoded pixels: CIELAB (D65 white), the CIE76 colour difference
// (Delta E), drawing a letter over a picture as the renderer blends it, and the letter contrast:
// how far the picture with the letter drawn differs from the picture alone, averaged over the
// letter's own pixels, the translucent ones included.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace audit {

// A decoded image: 8-bit RGBA rows, top row first, straight (not premultiplied) alpha.
struct PixelView {
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> rgba; // width * height * 4 bytes
};

struct Lab {
    double l, a, b;
};

// CIELAB of an 8-bit sRGB colour.
Lab labFromSrgb(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// CIE76: the Euclidean distance between two CIELAB colours.
double cie76(Lab x, Lab y);

// Where a letter's top-left pixel lands in a picture, in pixels from the picture's top left.
struct PixelPlace {
    int left, top;
};

// A letter pixel counts as the letter's own when its alpha is above this share of full.
inline constexpr double letterAlphaFloor = 0.1;

// The 8-bit sRGB colour a pixel shows with `over` (straight alpha) drawn on the opaque `under`:
// source-over, rounded to 8 bits as a renderer blends.
void blendOver(const std::uint8_t* over, std::uint8_t* under);

// Draws `letter` over the RGBA pixels of a `width` x `height` picture at `place`; the parts
// outside the picture are left out.
void drawLetter(std::span<std::uint8_t> rgba, int width, int height, PixelView letter, PixelPlace place);

// The letter contrast: the mean Delta E between the picture with the letter drawn at `place`
// and the picture alone, over the letter's pixels with alpha above letterAlphaFloor that lie on
// the picture; none when no pixel counts.
[[nodiscard]] std::optional<double> letterContrast(PixelView picture, PixelView letter, PixelPlace place);

}
