/*
 * Turns 8-bit sRGB colours into CIELAB, blends letters onto pictures, and averages the colour
 * change a letter causes. letterContrast blends each letter pixel over a copy of the picture's
 * pixel and compares the two through labFromSrgb and cie76. drawLetter uses the same blend but
 * writes into the picture.
 */
#include "audit/delta_e.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace audit {

namespace {

// sRGB decoding of every 8-bit value, computed once.
const std::array<double, 256>& linearTable()
{
    // Built on the first call and shared afterwards; C++ makes this initialisation thread-safe.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t {};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // Dark values use the straight segment: byte 10 is 0.039 and falls on it, byte 11 is
            // 0.043 and takes the power curve.
            t[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

double labCurve(double t)
{
    constexpr double delta = 6.0 / 29.0;
    // The straight part avoids the cube root's unbounded slope near 0. Both branches give 6/29 at
    // the joint, so the curve has no jump.
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

Lab labFromLinear(double r, double g, double b)
{
    // Linear sRGB to XYZ, then normalised by the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labCurve(x), fy = labCurve(y), fz = labCurve(z);
    // White has all three curve values at 1, giving L 100 and a and b 0; black has them at 4/29,
    // giving L 0.
    return { 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz) };
}

}

Lab labFromSrgb(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const auto& lin = linearTable();
    return labFromLinear(lin[r], lin[g], lin[b]);
}

double cie76(Lab x, Lab y)
{
    return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

void blendOver(const std::uint8_t* over, std::uint8_t* under)
{
    const double a = over[3] / 255.0;
    // Only three bytes are written, so the picture's alpha survives and a three-byte buffer will
    // do. Black at alpha 128 over 200 gives 99.6, stored as 100.
    for (int c = 0; c < 3; ++c)
        under[c] = static_cast<std::uint8_t>(std::lround(over[c] * a + under[c] * (1 - a)));
}

void drawLetter(std::span<std::uint8_t> rgba, int width, int height, PixelView letter, PixelPlace place)
{
    // Starting at -place.top skips the rows above the picture: at top -5 the first row drawn is 5.
    // A letter wholly outside draws nothing.
    for (int y = std::max(0, -place.top); y < letter.height && place.top + y < height; ++y) {
        for (int x = std::max(0, -place.left); x < letter.width && place.left + x < width; ++x) {
            const std::uint8_t* l = &letter.rgba[(static_cast<std::size_t>(y) * letter.width + x) * 4];
            const std::size_t at = (static_cast<std::size_t>(place.top + y) * width + place.left + x) * 4;
            blendOver(l, &rgba[at]);
        }
    }
}

std::optional<double> letterContrast(PixelView picture, PixelView letter, PixelPlace place)
{
    // Alpha above the floor, in whole steps of 1/255: 0.1 is 25.5 steps, so 26 and up count.
    const int floor = static_cast<int>(std::floor(letterAlphaFloor * 255));
    double sum = 0;
    long counted = 0;
    for (int y = std::max(0, -place.top); y < letter.height && place.top + y < picture.height; ++y) {
        for (int x = std::max(0, -place.left); x < letter.width && place.left + x < picture.width; ++x) {
            const std::uint8_t* l = &letter.rgba[(static_cast<std::size_t>(y) * letter.width + x) * 4];
            // Skipped pixels stay out of the count as well, so a letter's empty margin does not
            // dilute the mean.
            if (l[3] <= floor)
                continue;
            const std::uint8_t* p
                = &picture
                       .rgba[(static_cast<std::size_t>(place.top + y) * picture.width + place.left + x) * 4];
            std::uint8_t drawn[3] = { p[0], p[1], p[2] };
            blendOver(l, drawn);
            sum += cie76(labFromSrgb(drawn[0], drawn[1], drawn[2]), labFromSrgb(p[0], p[1], p[2]));
            ++counted;
        }
    }
    if (counted == 0)
        return std::nullopt;
    return sum / static_cast<double>(counted);
}

}
