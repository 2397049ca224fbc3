// Plain value types of the 2D engine: points, sizes, boxes and colours.
// Coordinates are points with the origin bottom left and y up unless a name says "view".
#pragma once

#include <cstdint>

namespace engine {

struct Vec2 {
    float x { 0 };
    float y { 0 };
    friend bool operator==(Vec2, Vec2) = default;
};

struct Size {
    float width { 0 };
    float height { 0 };
    friend bool operator==(Size, Size) = default;
};

// An axis-aligned box; a point on its edge counts as inside, as hit tests expect.
struct Rect {
    float x0 { 0 };
    float y0 { 0 };
    float x1 { 0 };
    float y1 { 0 };
    [[nodiscard]] bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    [[nodiscard]] float width() const { return x1 - x0; }
    [[nodiscard]] float height() const { return y1 - y0; }
};

struct Color {
    std::uint8_t r { 255 };
    std::uint8_t g { 255 };
    std::uint8_t b { 255 };
    friend bool operator==(Color, Color) = default;
};

// Used instead of bare bools for on/off settings.
enum class Switch { Off, On };

}
