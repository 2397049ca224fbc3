// The game on windows far from the 1024 x 768 design canvas: a level is played to its completion
// panel and on to the next level, and no node may end up with a position, scale or box that is
// not a finite number. On a window one point tall or wide the layout itself gives way (buttons
// at the mean scale span the whole height and take the letters' taps; menu items keep their
// image size and cover the window), so there only the numbers are checked, not the play.
#include "reliability/play.h"
#include <gtest/gtest.h>

namespace {

TEST(OddWindows, ALevelPlaysToItsPanelWithFiniteNodes)
{
    struct Window {
        int width;
        int height;
        bool playable;
    };
    // The native start-up call takes any two integers, so no window at all is tried as well.
    for (Window w : { Window { 1, 1, false }, Window { 320, 240, true }, Window { 1024, 1, false },
             Window { 4096, 3072, true }, Window { 768, 1024, true }, Window { 0, 0, false },
             Window { -5, -5, false } }) {
        SCOPED_TRACE(std::to_string(w.width) + " x " + std::to_string(w.height));
        reliability::Play play(LETTERHUNT_TEST_ASSETS, w.width, w.height);
        auto treeIsFinite = [&] {
            const engine::Scene* scene = play.host.engine().runningScene();
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(reliability::firstNonFiniteNode(*scene), "");
        };
        treeIsFinite();
        play.enterLevel(1);
        treeIsFinite();
        play.host.tap(523, 42); // a hint
        play.host.wait(0.5);
        treeIsFinite();
        play.findAll();
        play.host.wait(0.25); // labels rising, particles flying
        treeIsFinite();
        play.host.wait(1);
        treeIsFinite();
        if (w.playable) {
            EXPECT_TRUE(play.completed()) << play.host.stateText();
        }
        play.host.tap(628, 218); // next level, through its fade
        play.host.wait(0.5);
        treeIsFinite();
        play.host.wait(1);
        treeIsFinite();
        if (w.playable) {
            EXPECT_NE(play.host.stateText().find(" level=2 "), std::string::npos) << play.host.stateText();
        }
    }
}

}
