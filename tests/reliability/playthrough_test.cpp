// A whole game: all ten levels one after another through the completion panels' next buttons,
// with prompts, hints and sound along the way, then home, and the back key ends the game.
// Also run under valgrind (see CMakeLists.txt), where it must leak nothing.
#include "reliability/play.h"
#include <gtest/gtest.h>

namespace {

TEST(Playthrough, AllTenLevelsInARow)
{
    reliability::Play play(LETTERHUNT_TEST_ASSETS);
    play.enterLevel(1);
    for (int level = 1; level <= content::levelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_NE(play.host.stateText().find(" level=" + std::to_string(level) + " "), std::string::npos)
            << play.host.stateText();
        play.level = level;
        play.visitPromptsAndButtons();
        play.host.background();
        play.host.foreground();
        play.findAll();
        play.host.wait(1);
        ASSERT_TRUE(play.completed()) << play.host.stateText();
        play.host.tap(628, 218); // next; on level 10 it only dims
        play.host.wait(1.5);
    }
    EXPECT_NE(play.host.stateText().find(" level=10 "), std::string::npos);
    play.host.tap(386, 218); // the panel's home button
    play.host.wait(1.5);
    EXPECT_NE(play.host.stateText().find("scene=HelloWorld "), std::string::npos) << play.host.stateText();
    play.host.back();
    EXPECT_TRUE(play.host.ended());
}

}
