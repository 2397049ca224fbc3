// The 1024 x 768 design canvas mapped onto the real window: the two scale factors, design
// positions, and the uniform (mean) and pulse (peak) scales. Pure arithmetic, in single
// precision in the order the game has always computed it, so positions match to the bit.
#pragma once

#include "engine/geometry.h"

namespace shell {

struct ScreenScale {
    float widthScale { 1 }; // window width / 1024
    float heightScale { 1 }; // window height / 768

    static ScreenScale forWindow(engine::Size window);

    // A design position (origin bottom left) in window points.
    [[nodiscard]] engine::Vec2 place(float x, float y) const;
    // The uniform scale of buttons, icons, letters and labels.
    [[nodiscard]] float mean() const;
    // The top of a button pulse: 1.2 times the mean, worked in double as the pulse always was.
    [[nodiscard]] float peak() const;
};

}
