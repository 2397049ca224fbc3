// How well a hidden letter blends into a level picture: the CIE76 colour difference (Delta E in
// CIELAB, D65 white) between the picture with the letter drawn over it and the picture alone,
// averaged over the letter's pixels that are more than half opaque. Works on plain decoded
// pixels, so any caller that has the images in memory can use it.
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

// The letter's top-left pixel in the picture when its centre sits on picture pixel centre
// (centreX, centreY); a half pixel rounds down, as a sprite centred there at scale 1 lands.
struct PixelPlace {
    int left, top;
};
PixelPlace letterPlace(double centreX, double centreY, int letterWidth, int letterHeight);

// Mean Delta E over the letter's pixels with alpha above one half, the letter drawn over the
// picture at `place` (source-over). Letter pixels outside the picture are not counted; none when
// no pixel counts.
[[nodiscard]] std::optional<double> letterDeltaE(PixelView picture, PixelView letter, PixelPlace place);

}
