#include "audit/delta_e.h"

#include <array>
#include <cmath>

namespace audit {

namespace {

// sRGB decoding of every 8-bit value, computed once.
const std::array<double, 256>& linearTable()
{
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t {};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

double labCurve(double t)
{
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

Lab labFromLinear(double r, double g, double b)
{
    // Linear sRGB to XYZ, then normalised by the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labCurve(x), fy = labCurve(y), fz = labCurve(z);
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

PixelPlace letterPlace(double centreX, double centreY, int letterWidth, int letterHeight)
{
    return { static_cast<int>(std::floor(centreX - letterWidth / 2.0)),
        static_cast<int>(std::floor(centreY - letterHeight / 2.0)) };
}

std::optional<double> letterDeltaE(PixelView picture, PixelView letter, PixelPlace place)
{
    double sum = 0;
    long counted = 0;
    for (int y = 0; y < letter.height; ++y) {
        const int py = place.top + y;
        if (py < 0 || py >= picture.height)
            continue;
        for (int x = 0; x < letter.width; ++x) {
            const int px = place.left + x;
            if (px < 0 || px >= picture.width)
                continue;
            const std::uint8_t* l = &letter.rgba[(static_cast<std::size_t>(y) * letter.width + x) * 4];
            if (l[3] <= 127)
                continue;
            const std::uint8_t* p = &picture.rgba[(static_cast<std::size_t>(py) * picture.width + px) * 4];
            // Source-over in 8-bit sRGB, as a renderer blends: the result is what a screen shows.
            const double a = l[3] / 255.0;
            std::uint8_t drawn[3];
            for (int c = 0; c < 3; ++c)
                drawn[c] = static_cast<std::uint8_t>(std::lround(l[c] * a + p[c] * (1 - a)));
            sum += cie76(labFromSrgb(drawn[0], drawn[1], drawn[2]), labFromSrgb(p[0], p[1], p[2]));
            ++counted;
        }
    }
    if (counted == 0)
        return std::nullopt;
    return sum / static_cast<double>(counted);
}

}
