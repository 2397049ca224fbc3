// Launch and lifecycle: the second native start-up call, the title pulse on a wide window, and
// the foreground step under the level's pause prompt.
#include "engine/engine.h"
#include "game_fixture.h"
#include "shell/entry.h"
#include "shell/globals.h"
#include "shell/scenes.h"
#include "shell/state_line.h"
#include <optional>

namespace {

using gametest::contains;
using gametest::Game;
using gametest::placed;
using gametest::Placed;

TEST(GameShell, SecondNativeStartUpChangesNothing)
{
    Game game;
    engine::Application* app = game.host.engine().application();
    ASSERT_NE(app, nullptr);
    const auto scenes = game.count(" scene ");
    game.host.nativeInit(800, 600);
    game.host.wait(0.1);
    EXPECT_EQ(game.host.engine().application(), app);
    EXPECT_EQ(game.count(" scene "), scenes);
    EXPECT_EQ(game.host.engine().windowSize(), (engine::Size { 1024, 768 }));
}

TEST(GameShell, LibraryLoadStartsWithSoundOnAndNoResult)
{
    shell::MUSIC = 0;
    shell::SCORE = 7;
    shell::SECOUND = 3;
    shell::libraryLoad();
    EXPECT_EQ(shell::globalsState(), " MUSIC=1 SCORE=0 HOUR=0 MINUTE=0 SECOUND=0");
}

// Two games at once, each on its own engine: what one plays never moves the other, and one can
// end while the other plays on; only the sound flag and the last result are shared, process-wide.
TEST(GameShell, TwoGamesAtOnceShareOnlyTheProcessWideValues)
{
    std::optional<Game> first;
    first.emplace();
    Game second;
    first->enterLevel(3);
    first->find({ 0, 1 });
    EXPECT_TRUE(contains(first->state(), "scene=LevelScene3 "));
    EXPECT_TRUE(contains(first->state(), " score=20 "));
    EXPECT_TRUE(contains(second.state(), "scene=HelloWorld "));
    second.host.tap(830, 144); // the title's sound button
    second.host.wait(0.5);
    EXPECT_TRUE(contains(first->state(), " MUSIC=0 "));
    first.reset();
    second.host.tap(482, 229); // play
    second.host.wait(1.5);
    EXPECT_TRUE(contains(second.state(), "scene=LevelScene "));
}

TEST(GameShell, LevelSceneNamesAreThoseOfTheTenLevelsOnly)
{
    Game game; // scenes are built in a running engine
    for (int n = 1; n <= content::levelCount; ++n) {
        auto scene = shell::levelScene(game.host.engine(), n);
        EXPECT_EQ(scene->name(), shell::levelSceneNames[n - 1]);
        EXPECT_TRUE(shell::isLevelSceneName(scene->name())) << n;
    }
    EXPECT_FALSE(shell::isLevelSceneName(shell::titleScene(game.host.engine())->name()));
    EXPECT_FALSE(shell::isLevelSceneName(shell::levelSelectScene(game.host.engine())->name()));
    for (std::string_view other :
        { "", "Scene", "LevelScene", "LevelScene0", "LevelScene11", "LevelScene1 " })
        EXPECT_FALSE(shell::isLevelSceneName(other)) << '"' << other << '"';
}

TEST(GameShell, MenuButtonPulseOnAWideWindow)
{
    Game game(1536, 768);
    EXPECT_EQ(placed(game.node("play.png")), (Placed { 723, 229, 1.25f, 1.25f }));
    EXPECT_EQ(game.node("bg.png").scaleX(), 1.5f);
    EXPECT_EQ(game.node("bg.png").scaleY(), 1.0f);
    // The sound button's handler keeps the scene, so the whole pulse shows: 1.5, then 1.25.
    game.tap("sound");
    game.host.wait(0.2);
    EXPECT_EQ(game.node("sound_on.png").scaleX(), 1.5f);
    game.host.wait(0.2);
    EXPECT_EQ(placed(game.node("sound_off.png")), (Placed { 1245, 144, 1.25f, 1.25f }));
    // A stretched level button pulses uniformly.
    game.tap("play");
    game.host.wait(1.5);
    EXPECT_EQ(game.node("level_3.png").scaleX(), 1.5f);
    EXPECT_EQ(game.node("level_3.png").scaleY(), 1.0f);
    game.tap("level-3");
    game.host.wait(0.2);
    EXPECT_EQ(game.node("level_3.png").scaleY(), 1.5f);
}

TEST(GameShell, ForegroundLeavesAPausedLevelPaused)
{
    Game game;
    game.enterLevel(1);
    game.tap("pause");
    game.host.background();
    game.host.wait(3);
    game.host.foreground();
    game.host.wait(3);
    EXPECT_TRUE(contains(game.state(), "paused=1"));
    EXPECT_TRUE(contains(game.state(), "elapsedSeconds=1 "));
    game.tap("play");
    game.host.wait(1);
    EXPECT_TRUE(contains(game.state(), "paused=0"));
    EXPECT_TRUE(contains(game.state(), "elapsedSeconds=2 "));
    // Without the prompt the trip resumes the engine, even when the host reports the background twice.
    game.host.background();
    game.host.background();
    game.host.foreground();
    EXPECT_TRUE(contains(game.state(), "paused=0"));
}

}
