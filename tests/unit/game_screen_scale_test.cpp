// Design canvas arithmetic: the scale factors, design positions, the mean and the pulse peak.
#include "shell/screen_scale.h"
#include <gtest/gtest.h>

namespace {

struct WindowCase {
    float width, height;
    float widthScale, heightScale, mean, peak;
};

TEST(GameScreenScale, FactorsMeanAndPeakPerWindow)
{
    // Each factor is the window side over the 1024x768 canvas, the mean is half their sum, and the
    // peak is 1.2 times the mean. For 800x480 that is 0.78125 and 0.625, so 0.703125 and 0.84375.
    const WindowCase cases[] = {
        { 1024, 768, 1.0f, 1.0f, 1.0f, 1.2f },
        { 2048, 1536, 2.0f, 2.0f, 2.0f, 2.4f },
        { 1536, 768, 1.5f, 1.0f, 1.25f, 1.5f },
        { 800, 480, 0.78125f, 0.625f, 0.703125f, 0.84375f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        const auto s = shell::ScreenScale::forWindow({ c.width, c.height });
        EXPECT_FLOAT_EQ(s.widthScale, c.widthScale);
        EXPECT_FLOAT_EQ(s.heightScale, c.heightScale);
        EXPECT_FLOAT_EQ(s.mean(), c.mean);
        EXPECT_FLOAT_EQ(s.peak(), c.peak);
    }
}

TEST(GameScreenScale, DesignPositionsScaleEachAxis)
{
    // Only the width grows here, so a swapped or averaged factor would show: x 512 becomes 768 by
    // the factor 1.5, while y 384 stays as it is.
    const auto s = shell::ScreenScale::forWindow({ 1536, 768 });
    const engine::Vec2 p = s.place(512, 384);
    EXPECT_FLOAT_EQ(p.x, 768);
    EXPECT_FLOAT_EQ(p.y, 384);
    const engine::Vec2 q = shell::ScreenScale::forWindow({ 2048, 1536 }).place(975, 353);
    EXPECT_FLOAT_EQ(q.x, 1950);
    EXPECT_FLOAT_EQ(q.y, 706);
}

}
