// A level in process: where its nodes stand on two window sizes, one completion per level scene, what the
// pause prompt freezes, stacked hints, the panel's buttons and the prompts' leftovers.
#include "game_fixture.h"
#include "shell/globals.h"

namespace {

using gametest::contains;
using gametest::Game;

using gametest::placed;
using gametest::Placed;

struct PlaceCase {
    const char* picture;
    float x, y; // design position
    float scaleX, scaleY; // on the design window
};

TEST(GameLevel, PlayingScreenNodesScaleWithTheWindow)
{
    // The picture and frame stretch with each axis, buttons, icons and letters take the mean.
    const PlaceCase cases[] = {
        { "level_5_bg.png", 511, 409, 1, 1 },
        { "frm.png", 512, 384, 1, 1 },
        { "hintbtn.png", 523, 42, 1, 1 },
        { "homebtn.png", 715, 42, 1, 1 },
        { "pausebtn.png", 136, 42, 1, 1 },
        { "thub_A.png", 212, 731, 1, 1 },
        { "thub_Z.png", 816, 731, 1, 1 },
        { "E.png", 115, 220, 1, 1 },
        { "X.png", 400, 650, 1, 1 },
        { "play_ui_sound_on.png", 844, 43, 1, 1 },
    };
    for (float size : { 1.0f, 2.0f }) {
        Game game(int(1024 * size), int(768 * size));
        game.enterLevel(5);
        for (const auto& c : cases) {
            EXPECT_EQ(placed(game.node(c.picture)),
                (Placed { c.x * size, c.y * size, c.scaleX * size, c.scaleY * size }))
                << c.picture << " at x" << size;
        }
    }
}

TEST(GameLevel, WideWindowStretchesPictureButNotButtons)
{
    Game game(1536, 768);
    game.enterLevel(1);
    EXPECT_EQ(placed(game.node("level_1_bg.png")), (Placed { 766.5f, 409, 1.5f, 1 }));
    EXPECT_EQ(placed(game.node("frm.png")), (Placed { 768, 384, 1.5f, 1 }));
    EXPECT_EQ(game.node("hintbtn.png").scaleX(), 1.25f);
    EXPECT_EQ(game.node("hintbtn.png").scaleY(), 1.25f);
    EXPECT_EQ(placed(game.node("A.png")), (Placed { 1462.5f, 353, 1.25f, 1.25f }));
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
    // The message, backdrop and labels stretch; the menu's items keep their own size.
    EXPECT_EQ(placed(game.node("level_complete_msg.png")), (Placed { 1042, 1070, 2, 2 }));
    EXPECT_EQ(placed(game.node("popup_bg.png")), (Placed { 1024, 768, 2, 2 }));
    EXPECT_EQ(placed(game.node("level_complete_restart.png")), (Placed { 1016, 436, 1, 1 }));
    EXPECT_EQ(placed(game.node("level_complete_home.png")), (Placed { 772, 436, 1, 1 }));
    EXPECT_EQ(placed(game.node("level_complete_next.png")), (Placed { 1256, 436, 1, 1 }));
    EXPECT_EQ(placed(game.node("level_complete_fb.png")), (Placed { 584, 912, 1, 1 }));
    EXPECT_EQ(placed(game.node("level_complete_tw.png")), (Placed { 1480, 912, 1, 1 }));
    // The panel's labels, not the playing screen's score and clock.
    EXPECT_EQ(placed(*game.nodes("260").back()), (Placed { 1164, 860, 2, 2 }));
    EXPECT_EQ(placed(*game.nodes("00:01").back()), (Placed { 1170, 996, 2, 2 }));
    // The menu holds restart, home, next, Facebook, Twitter in that order.
    const std::string dump = game.host.dumpText();
    std::size_t at = 0;
    for (const char* item : { "restart", "home", "next", "fb", "tw" }) {
        at = dump.find(std::string("MenuItem \"level_complete_") + item, at);
        ASSERT_NE(at, std::string::npos) << item;
    }
    // A share button pulses to 2.4 and settles at the mean scale of 2, and asks the host to share.
    game.tap("facebook");
    EXPECT_EQ(game.count("host share"), 1);
    game.host.wait(0.2);
    EXPECT_FLOAT_EQ(game.node("level_complete_fb.png").scaleX(), 2.4f);
    game.host.wait(0.3);
    EXPECT_EQ(game.node("level_complete_fb.png").scaleX(), 2.0f);
    EXPECT_EQ(game.node("level_complete_tw.png").scaleX(), 1.0f);
}

TEST(GameLevel, LastLevelNextOnlyDims)
{
    Game game;
    game.enterLevel(10);
    game.findAll();
    game.host.wait(0.6);
    for (int tap = 0; tap < 2; ++tap) {
        game.tap("next");
        game.host.wait(1.5);
        EXPECT_TRUE(contains(game.state(), "scene=LevelScene10 ")) << game.state();
        EXPECT_EQ(game.node("level_complete_next.png").opacity(), 80);
    }
    // The other panel buttons still work.
    game.tap("restart");
    game.host.wait(1.5);
    EXPECT_TRUE(contains(game.state(), "scene=LevelScene10 "));
    EXPECT_TRUE(contains(game.state(), "foundCount=0 score=0"));
}

TEST(GameLevel, PausePromptFreezesLabelsAndAPendingCompletion)
{
    Game game;
    game.enterLevel(1);
    game.findAll();
    game.tap("pause"); // before the panel comes
    game.host.wait(2);
    // The latest "+10" (for Z, at 754, 451) has not risen nor faded.
    const engine::Node& gain = *game.nodes("+10").back();
    EXPECT_EQ(gain.position().y, 451);
    EXPECT_EQ(gain.opacity(), 255);
    EXPECT_TRUE(game.nodes("level_complete_msg.png").empty());
    game.tap("play");
    game.host.wait(0.6);
    EXPECT_EQ(gain.position().y, 501);
    EXPECT_EQ(game.nodes("level_complete_msg.png").size(), 1u);
}

TEST(GameLevel, HintsStackOnTheFirstMissingLetterAndStay)
{
    Game game;
    game.enterLevel(1);
    game.find({ 0, 1, 2, 4 });
    game.tap("hint");
    game.tap("hint");
    // Two hints on D (771, 659), then one on F (708, 249) once D is found, over the picture.
    auto hintsAt = [&game](float x, float y) {
        int n = 0;
        for (const engine::Node* hint : game.nodes("hideen_obj_hint_partical.plist")) {
            n += hint->position().x == x && hint->position().y == y;
            EXPECT_EQ(hint->z(), 2);
        }
        return n;
    };
    EXPECT_EQ(hintsAt(771, 659), 2);
    game.find({ 3 });
    game.tap("hint");
    EXPECT_EQ(hintsAt(771, 659), 2);
    EXPECT_EQ(hintsAt(708, 249), 1);
    // Hints never touch the score or the "*".
    EXPECT_TRUE(contains(game.state(), "score=50 "));
    EXPECT_EQ(game.rows("Label \"*\"").size(), 1u);
}

TEST(GameLevel, FoundLetterShrinksAndItsIconDims)
{
    Game game;
    game.enterLevel(1);
    game.find({ 7 }); // H
    EXPECT_EQ(game.node("H.png").scaleX(), 0);
    EXPECT_EQ(game.node("H.png").scaleY(), 0);
    EXPECT_EQ(game.node("thub_H.png").opacity(), 100);
    EXPECT_EQ(game.node("thub_G.png").opacity(), 255);
    // The burst at the letter's place, over the picture; the score in the playing screen's dark red.
    const engine::Node& burst = game.node("Right_click.plist");
    EXPECT_EQ(burst.position().x, 281);
    EXPECT_EQ(burst.position().y, 330);
    EXPECT_EQ(burst.z(), 2);
    EXPECT_TRUE(contains(game.row("Label \"10\""), "color=97,7,1"));
}

TEST(GameLevel, AnsweredPromptStaysShrunkAndANewOneIsBuilt)
{
    Game game;
    game.enterLevel(1);
    game.tap("home"); // the home prompt
    game.tap("play");
    game.tap("pause"); // the pause prompt
    const auto backdrops = game.nodes("popup_bg.png");
    ASSERT_EQ(backdrops.size(), 2u);
    EXPECT_EQ(backdrops[0]->scaleX(), 0);
    EXPECT_EQ(backdrops[1]->scaleX(), 1);
    EXPECT_EQ(game.node("home_msg.png").scaleX(), 0);
    // The pause menu holds home, play, restart.
    const std::string dump = game.host.dumpText();
    const auto home = dump.find("\"pause_home.png\"");
    const auto play = dump.find("\"pause_play.png\"");
    const auto restart = dump.find("\"pause_restart.png\"");
    EXPECT_LT(home, play);
    EXPECT_LT(play, restart);
    // Restart from the pause prompt resumes the engine and builds the level anew.
    game.tap("restart");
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
    game.tap("sound");
    game.host.wait(0.5);
    game.enterLevel(2);
    EXPECT_EQ(game.nodes("play_ui_sound_off.png").size(), 1u);
    game.tap("sound");
    EXPECT_EQ(game.nodes("play_ui_sound_on.png").size(), 1u);
    EXPECT_EQ(shell::MUSIC, 1);
}

}
