// Text metrics without a font file: a fixed advance per character and a fixed line height, about
// those of a sans-serif face. Used wherever no real metrics exist (no back end, no font found),
// so sizes are repeatable from run to run and machine to machine.
#pragma once

#include "services.h"
#include <string_view>

namespace engine {

// `fontSize` in points; the result in points.
[[nodiscard]] inline Size roughTextSize(float fontSize, std::string_view text)
{
    return { fontSize * 0.55f * float(text.size()), fontSize * 1.15f };
}

class RoughFontMetrics final : public FontMetrics {
public:
    Size measure(std::string_view, float fontSize, std::string_view text) override
    {
        return roughTextSize(fontSize, text);
    }
};

}
