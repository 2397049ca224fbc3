// A level in process: its nodes on two window sizes, one completion per level scene, what the
// pause prompt freezes, stacked hints, the panel's buttons and the prompts' leftovers.
#include "game_fixture.h"
#include "shell/globals.h"

namespace {

using gametest::contains;
using gametest::Game;

struct RowCase {
    const char* node;
    const char* at1024;
    const char* at2048;
};

TEST(GameLevel, PlayingScreenRowsOnTwoWindowSizes)
{
    // Placeholder images are 32 x 32, so the boxes show the scale as well.
    const RowCase cases[] = {
        { "Sprite \"level_5_bg.png\"",
            "pos=511.00,409.00 scale=1.000,1.000 opacity=255 z=0 box=495.00,393.00,527.00,425.00",
            "pos=1022.00,818.00 scale=2.000,2.000 opacity=255 z=0 box=990.00,786.00,1054.00,850.00" },
        { "Sprite \"frm.png\"", "pos=512.00,384.00 scale=1.000,1.000",
            "pos=1024.00,768.00 scale=2.000,2.000" },
        { "Sprite \"hintbtn.png\"", "pos=523.00,42.00 scale=1.000,1.000",
            "pos=1046.00,84.00 scale=2.000,2.000" },
        { "Sprite \"homebtn.png\"", "pos=715.00,42.00", "pos=1430.00,84.00" },
        { "Sprite \"pausebtn.png\"", "pos=136.00,42.00", "pos=272.00,84.00" },
        { "Sprite \"thub_A.png\"", "pos=212.00,731.00 scale=1.000,1.000 opacity=255",
            "pos=424.00,1462.00 scale=2.000,2.000 opacity=255" },
        { "Sprite \"thub_Z.png\"", "pos=816.00,731.00", "pos=1632.00,1462.00" },
        { "Sprite \"E.png\"",
            "pos=115.00,220.00 scale=1.000,1.000 opacity=255 z=0 box=99.00,204.00,131.00,236.00",
            "pos=230.00,440.00 scale=2.000,2.000 opacity=255 z=0 box=198.00,408.00,262.00,472.00" },
        { "Sprite \"X.png\"", "pos=400.00,650.00", "pos=800.00,1300.00" },
        { "Sprite \"play_ui_sound_on.png\"", "pos=844.00,43.00 scale=1.000,1.000",
            "pos=1688.00,86.00 scale=2.000,2.000" },
    };
    for (int size : { 1, 2 }) {
        Game game(1024 * size, 768 * size);
        game.enterLevel(5);
        for (const auto& c : cases) {
            const std::string row = game.row(c.node);
            EXPECT_TRUE(contains(row, size == 1 ? c.at1024 : c.at2048))
                << c.node << " at x" << size << ": " << row;
        }
    }
}

TEST(GameLevel, WideWindowStretchesPictureButNotButtons)
{
    Game game(1536, 768);
    game.enterLevel(1);
    EXPECT_TRUE(contains(game.row("\"level_1_bg.png\""), "pos=766.50,409.00 scale=1.500,1.000"));
    EXPECT_TRUE(contains(game.row("\"frm.png\""), "pos=768.00,384.00 scale=1.500,1.000"));
    EXPECT_TRUE(contains(game.row("\"hintbtn.png\""), "scale=1.250,1.250"));
    EXPECT_TRUE(contains(game.row("\"A.png\""), "pos=1462.50,353.00 scale=1.250,1.250"));
}

TEST(GameLevel, CreationOrderIsDrawingOrder)
{
    Game game;
    game.enterLevel(1);
    const std::string dump = game.host.dumpText();
    const char* order[] = { "\"level_1_bg.png\"", "\"frm.png\"", "\"hintbtn.png\"", "\"homebtn.png\"",
        "\"pausebtn.png\"", "\"thub_A.png\"", "\"thub_Z.png\"", "\"A.png\"", "\"Z.png\"", "Label \"0\"",
        "Label \"*\"", "Label \"00:01\"", "\"play_ui_sound_on.png\"" };
    std::size_t at = 0;
    for (const char* node : order) {
        const std::size_t next = dump.find(node, at);
        ASSERT_NE(next, std::string::npos) << node << " missing or out of order";
        at = next;
    }
}

TEST(GameLevel, CompletionRunsOncePerLevelScene)
{
    Game game;
    game.enterLevel(3);
    const int chartboostBefore = game.count("host load chartboost");
    game.findAll();
    game.host.tap(450, 200); // a miss while the panel is pending
    game.host.wait(0.6);
    game.host.tap(450, 200); // misses while the panel is shown
    game.host.tap(450, 200);
    game.host.wait(1.0);
    // Every tap that searches at 26 found announces the win; only the first asks for the panel.
    EXPECT_EQ(game.count("log you win"), 4);
    EXPECT_EQ(game.count("log right count is 26"), 4);
    EXPECT_EQ(game.count("host load chartboost") - chartboostBefore, 1);
    EXPECT_EQ(game.rows("\"level_complete_msg.png\"").size(), 1u);
    EXPECT_EQ(game.rows("Menu \"\"").size(), 1u);
    // The panel shows the score of its moment; the playing screen's label goes on.
    EXPECT_EQ(game.rows("Label \"255\"").size(), 1u);
    EXPECT_EQ(game.rows("Label \"245\"").size(), 1u);
    EXPECT_EQ(shell::SCORE, 255);
}

TEST(GameLevel, PanelNodesAndTheirScales)
{
    Game game(2048, 1536);
    game.enterLevel(1);
    game.findAll();
    game.host.wait(0.6);
    EXPECT_TRUE(contains(game.row("\"level_complete_msg.png\""), "pos=1042.00,1070.00 scale=2.000,2.000"));
    EXPECT_TRUE(contains(game.row("\"popup_bg.png\""), "pos=1024.00,768.00 scale=2.000,2.000"));
    EXPECT_TRUE(contains(game.row("\"level_complete_restart.png\""), "pos=1016.00,436.00 scale=1.000,1.000"));
    EXPECT_TRUE(contains(game.row("\"level_complete_home.png\""), "pos=772.00,436.00 scale=1.000,1.000"));
    EXPECT_TRUE(contains(game.row("\"level_complete_next.png\""), "pos=1256.00,436.00 scale=1.000,1.000"));
    EXPECT_TRUE(contains(game.row("\"level_complete_fb.png\""), "pos=584.00,912.00 scale=1.000,1.000"));
    EXPECT_TRUE(contains(game.row("\"level_complete_tw.png\""), "pos=1480.00,912.00 scale=1.000,1.000"));
    EXPECT_TRUE(contains(game.row("Label \"260\" pos=1164.00,860.00"), "scale=2.000,2.000 opacity=255"));
    EXPECT_TRUE(contains(game.row("Label \"00:01\" pos=1170.00,996.00"), "scale=2.000,2.000 opacity=255"));
    // The menu holds restart, home, next, Facebook, Twitter in that order.
    const std::string dump = game.host.dumpText();
    std::size_t at = 0;
    for (const char* item : { "restart", "home", "next", "fb", "tw" }) {
        at = dump.find(std::string("MenuItem \"level_complete_") + item, at);
        ASSERT_NE(at, std::string::npos) << item;
    }
    // A share button pulses to 2.4 and settles at the mean scale of 2, and asks the host to share.
    game.host.tap(292, 456);
    EXPECT_EQ(game.count("host share"), 1);
    game.host.wait(0.2);
    EXPECT_TRUE(contains(game.row("\"level_complete_fb.png\""), "scale=2.400,2.400"));
    game.host.wait(0.3);
    EXPECT_TRUE(contains(game.row("\"level_complete_fb.png\""), "scale=2.000,2.000"));
    EXPECT_TRUE(contains(game.row("\"level_complete_tw.png\""), "scale=1.000,1.000"));
}

TEST(GameLevel, LastLevelNextOnlyDims)
{
    Game game;
    game.enterLevel(10);
    game.findAll();
    game.host.wait(0.6);
    for (int tap = 0; tap < 2; ++tap) {
        game.host.tap(628, 218);
        game.host.wait(1.5);
        EXPECT_TRUE(contains(game.state(), "scene=LevelScene10 ")) << game.state();
        EXPECT_TRUE(contains(game.row("\"level_complete_next.png\""), "opacity=80"));
    }
    // The other panel buttons still work.
    game.host.tap(508, 218);
    game.host.wait(1.5);
    EXPECT_TRUE(contains(game.state(), "scene=LevelScene10 "));
    EXPECT_TRUE(contains(game.state(), "foundCount=0 score=0"));
}

TEST(GameLevel, PausePromptFreezesLabelsAndAPendingCompletion)
{
    Game game;
    game.enterLevel(1);
    game.findAll();
    game.host.tap(136, 42); // pause before the panel comes
    game.host.wait(2);
    // The latest "+10" (for Z) has not moved.
    EXPECT_TRUE(
        contains(game.rows("Label \"+10\"").back(), "pos=754.00,451.00 scale=1.000,1.000 opacity=255"));
    EXPECT_TRUE(game.rows("\"level_complete_msg.png\"").empty());
    game.host.tap(350, 345); // play
    game.host.wait(0.6);
    EXPECT_TRUE(contains(game.rows("Label \"+10\"").back(), "pos=754.00,501.00"));
    EXPECT_EQ(game.rows("\"level_complete_msg.png\"").size(), 1u);
}

TEST(GameLevel, HintsStackOnTheFirstMissingLetterAndStay)
{
    Game game;
    game.enterLevel(1);
    game.find({ 0, 1, 2, 4 });
    game.host.tap(523, 42);
    game.host.tap(523, 42);
    EXPECT_EQ(game.rows("Particles \"hideen_obj_hint_partical.plist\" pos=771.00,659.00").size(), 2u);
    game.find({ 3 });
    game.host.tap(523, 42);
    EXPECT_EQ(game.rows("Particles \"hideen_obj_hint_partical.plist\" pos=771.00,659.00").size(), 2u);
    EXPECT_EQ(game.rows("Particles \"hideen_obj_hint_partical.plist\" pos=708.00,249.00").size(), 1u);
    EXPECT_TRUE(contains(game.row("Particles \"hideen_obj_hint_partical.plist\" pos=708.00,249.00"), "z=2"));
    // Hints never touch the score or the "*".
    EXPECT_TRUE(contains(game.state(), "score=50 "));
    EXPECT_EQ(game.rows("Label \"*\"").size(), 1u);
}

TEST(GameLevel, FoundLetterShrinksAndItsIconDims)
{
    Game game;
    game.enterLevel(1);
    game.find({ 7 }); // H
    EXPECT_TRUE(contains(game.row("Sprite \"H.png\""), "scale=0.000,0.000"));
    EXPECT_TRUE(contains(game.row("Sprite \"thub_H.png\""), "opacity=100"));
    EXPECT_TRUE(contains(game.row("Sprite \"thub_G.png\""), "opacity=255"));
    EXPECT_TRUE(contains(game.row("Particles \"Right_click.plist\""), "pos=281.00,330.00"));
    EXPECT_TRUE(contains(game.row("Particles \"Right_click.plist\""), "z=2"));
    EXPECT_TRUE(contains(game.row("Label \"10\""), "color=97,7,1"));
}

TEST(GameLevel, AnsweredPromptStaysShrunkAndANewOneIsBuilt)
{
    Game game;
    game.enterLevel(1);
    game.host.tap(715, 42); // home prompt
    game.host.tap(581, 333); // play
    game.host.tap(136, 42); // pause prompt
    const auto backdrops = game.rows("Sprite \"popup_bg.png\"");
    ASSERT_EQ(backdrops.size(), 2u);
    EXPECT_TRUE(contains(backdrops[0], "scale=0.000,0.000"));
    EXPECT_TRUE(contains(backdrops[1], "scale=1.000,1.000"));
    EXPECT_TRUE(contains(game.row("\"home_msg.png\""), "scale=0.000,0.000"));
    // The pause menu holds home, play, restart.
    const std::string dump = game.host.dumpText();
    const auto home = dump.find("\"pause_home.png\"");
    const auto play = dump.find("\"pause_play.png\"");
    const auto restart = dump.find("\"pause_restart.png\"");
    EXPECT_LT(home, play);
    EXPECT_LT(play, restart);
    // Restart from the pause prompt resumes the engine and builds the level anew.
    game.host.tap(669, 345);
    game.host.wait(1.5);
    EXPECT_TRUE(contains(game.state(), "paused=0"));
    EXPECT_TRUE(contains(game.state(), "scene=LevelScene1 "));
    EXPECT_TRUE(game.rows("popup_bg.png").empty());
}

// The panel can come up under a home prompt opened in the half second before it: the prompt's
// play item then shrinks the prompt's own backdrop, and the panel keeps its own.
TEST(GameLevel, AnsweredPromptShrinksItsOwnBackdropNotThePanels)
{
    Game game;
    game.enterLevel(1);
    game.findAll();
    game.host.tap(715, 42); // home prompt, before the panel
    game.host.wait(0.6); // the panel is built over the prompt
    ASSERT_EQ(game.rows("\"level_complete_msg.png\"").size(), 1u);
    game.host.tap(581, 333); // play
    const auto backdrops = game.rows("Sprite \"popup_bg.png\"");
    ASSERT_EQ(backdrops.size(), 2u);
    EXPECT_TRUE(contains(backdrops[0], "scale=0.000,0.000")); // the prompt's
    EXPECT_TRUE(contains(backdrops[1], "scale=1.000,1.000")); // the panel's
    EXPECT_TRUE(contains(game.row("\"home_msg.png\""), "scale=0.000,0.000"));
}

TEST(GameLevel, SilentLevelShowsTheOffImage)
{
    Game game;
    game.host.tap(830, 144);
    game.host.wait(0.5);
    game.enterLevel(2);
    EXPECT_EQ(game.rows("\"play_ui_sound_off.png\"").size(), 1u);
    game.host.tap(844, 43);
    EXPECT_EQ(game.rows("\"play_ui_sound_on.png\"").size(), 1u);
    EXPECT_EQ(shell::MUSIC, 1);
}

}
