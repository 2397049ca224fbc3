// The view's zoom as arithmetic: a window point taken through a magnified view lands where the
// same design point lands unmagnified (within half a window pixel), drawing and input agree
// through the zoom, and panning never shows beyond the picture.
#include "platform/sdl/viewport.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Screen {
    const char* name;
    engine::Size game, drawable, window;
};

const Screen screens[] = {
    { "plain", { 1024, 768 }, { 1024, 768 }, { 1024, 768 } },
    { "bars left and right", { 1024, 768 }, { 2048, 768 }, { 2048, 768 } },
    { "high density", { 1024, 768 }, { 2048, 1536 }, { 1024, 768 } },
    { "phone held sideways", { 1280, 720 }, { 1280, 720 }, { 1280, 720 } },
    { "phone held upright", { 720, 1280 }, { 720, 1280 }, { 720, 1280 } },
};

// A design point (1024 x 768, origin bottom left) as a view point of `game`.
engine::Vec2 viewOf(engine::Vec2 design, engine::Size game)
{
    return { design.x * game.width / 1024, (768 - design.y) * game.height / 768 };
}

// Where a view point shows on the window, unmagnified.
engine::Vec2 windowOf(engine::Vec2 view, const desktop::Viewport& v)
{
    engine::Vec2 px = v.toPixels({ view.x, v.game.height - view.y });
    return { px.x * v.window.width / v.drawable.width, px.y * v.window.height / v.drawable.height };
}

TEST(ViewZoom, ATapThroughTheZoomLandsOnTheSameDesignPointWithinHalfAWindowPixel)
{
    const float factors[] = { 1, 1.25f, 2, 2.7f, 4 };
    const engine::Vec2 centres[] = { { 512, 384 }, { 0, 0 }, { 1024, 768 }, { 975, 353 }, { 23, 700 } };
    int checked = 0;
    for (const Screen& s : screens) {
        desktop::Viewport plain { s.game, s.drawable, s.window };
        // Window pixels per view point, unmagnified: a view point error times this is the miss.
        float windowPerView = plain.scale() * s.window.width / s.drawable.width;
        for (float f : factors) {
            for (engine::Vec2 c : centres) {
                desktop::Viewport zoomed = plain;
                engine::Vec2 at = viewOf(c, s.game);
                zoomed.zoom.zoomTo(f, at, s.game);
                engine::Vec2 fixed = windowOf(at, plain);
                for (float x = 0; x <= 1024; x += 16) {
                    for (float y = 0; y <= 768; y += 16) {
                        engine::Vec2 p = viewOf({ x, y }, s.game);
                        engine::Vec2 u = windowOf(p, plain);
                        // Magnified around a point that stays put: every other point moves away
                        // from it by the factor.
                        engine::Vec2 w { fixed.x + (u.x - fixed.x) * f, fixed.y + (u.y - fixed.y) * f };
                        if (!zoomed.windowOnPicture(w))
                            continue;
                        engine::Vec2 landed = zoomed.windowToView(w);
                        ASSERT_LE(std::hypot(landed.x - p.x, landed.y - p.y) * windowPerView, 0.5f)
                            << s.name << " at " << f << "x around " << c.x << "," << c.y << ": design point "
                            << x << "," << y;
                        // Drawing goes through the same transform: the point is drawn there too.
                        engine::Vec2 drawn = zoomed.toPixels({ p.x, s.game.height - p.y });
                        ASSERT_NEAR(drawn.x * s.window.width / s.drawable.width, w.x, 0.5f) << s.name;
                        ASSERT_NEAR(drawn.y * s.window.height / s.drawable.height, w.y, 0.5f) << s.name;
                        ++checked;
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);
}

TEST(ViewZoom, PanningAndZoomingNeverShowBeyondThePicture)
{
    const engine::Size game { 1024, 768 };
    desktop::Viewport v { game, { 2048, 768 }, { 2048, 768 } };
    struct Step {
        float factor;
        engine::Vec2 at, pan;
    };
    const Step steps[] = {
        { 4, { 0, 0 }, { -5000, -5000 } }, { 4, { 1024, 768 }, { 5000, 5000 } },
        { 2, { 512, 384 }, { 300, -100 } }, { 9, { 700, 100 }, { 0, 0 } }, // beyond 6x: 6x
        { 0.5f, { 700, 100 }, { 40, 40 } }, // under 1x: 1x, which cannot pan
    };
    for (const Step& s : steps) {
        v.zoom.zoomTo(s.factor, s.at, game);
        v.zoom.panBy(s.pan, game);
        EXPECT_GE(v.zoom.factor, 1);
        EXPECT_LE(v.zoom.factor, desktop::ViewZoom::most);
        // The picture's corners on the window still map onto the picture.
        for (engine::Vec2 corner : { engine::Vec2 { 512, 0 }, engine::Vec2 { 1536, 768 } }) {
            engine::Vec2 view = v.windowToView(corner);
            EXPECT_GE(view.x, -1e-3f);
            EXPECT_GE(view.y, -1e-3f);
            EXPECT_LE(view.x, game.width + 1e-3f);
            EXPECT_LE(view.y, game.height + 1e-3f);
        }
        // A bar stays a bar, however magnified.
        EXPECT_FALSE(v.windowOnPicture({ 100, 100 }));
    }
    EXPECT_FALSE(v.zoom.magnified());
}

}
