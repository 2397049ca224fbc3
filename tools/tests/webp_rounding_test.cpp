// A picture rounded through near-lossless WebP: every channel stays within two levels of the
// drawn one, in its own place (cairo's pixel order survives the trip), and stays opaque.
#include "draw.h"
#include "webp_rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using namespace assetgen;

std::vector<unsigned char> bytesOf(const Image& image)
{
    cairo_surface_flush(image.surface());
    const unsigned char* data = cairo_image_surface_get_data(image.surface());
    return { data,
        data + static_cast<size_t>(cairo_image_surface_get_stride(image.surface())) * image.height() };
}

TEST(WebpRounding, MovesChannelsByAtMostTwoLevelsAndKeepsThemApart)
{
    // An orange-to-blue gradient (red and blue far apart at every pixel) under small noisy dots,
    // like a scene's detail: what the encoder has room to round.
    Image image(320, 240);
    cairo_t* cr = image.cr();
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 320, 240);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 1.0, 0.55, 0.05);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0.05, 0.35, 0.95);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    Random random(7);
    for (int i = 0; i < 600; ++i) {
        circle(cr, random.uniform(0, 320), random.uniform(0, 240), random.uniform(1, 4));
        fillWith(cr, { random.uniform(0.3, 1), random.uniform(0, 0.6), random.uniform(0, 0.4), 0.6 });
    }
    const auto drawn = bytesOf(image);

    ASSERT_TRUE(roundThroughWebp(image));
    const auto rounded = bytesOf(image);
    ASSERT_EQ(rounded.size(), drawn.size());
    int furthest = 0;
    size_t moved = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const int difference = std::abs(rounded[i] - drawn[i]);
        if (i % 4 == 3) {
            ASSERT_EQ(rounded[i], 255) << "alpha at byte " << i;
            continue;
        }
        furthest = std::max(furthest, difference);
        moved += difference != 0;
    }
    EXPECT_LE(furthest, 2);
    // The rounding did something: a picture like this has room for it.
    EXPECT_GT(moved, drawn.size() / 100);
}

}
