/*
 * Derives two independent axis factors from a window size, then positions and uniform scales from
 * those factors.
 */
#include "shell/screen_scale.h"

namespace shell {

ScreenScale ScreenScale::forWindow(engine::Size window)
{
    // 0.0009765625 is exactly 1/1024, so a 2048 x 768 window gives 2 and 1.
    return { window.width * 0.0009765625f, window.height / 768.0f };
}

engine::Vec2 ScreenScale::place(float x, float y) const
{
    return { widthScale * x, heightScale * y };
}

float ScreenScale::mean() const
{
    return (widthScale + heightScale) * 0.5f;
}

float ScreenScale::peak() const
{
    const float sum = widthScale + heightScale;
    // For factors 2 and 1 the sum 3 gives 1.8, against a mean of 1.5.
    return static_cast<float>(static_cast<double>(sum) * 1.2 * 0.5);
}

}
