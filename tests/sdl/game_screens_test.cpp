// The whole game run --offscreen through a script that visits the title menu, the level select,
// level 1 (a find, a miss, a hint, the pause prompt, every letter and the completion panel),
// with facts checked in the screenshots' pixels, at 1024 x 768 and 1536 x 768. Also: without an
// audio device the game runs silent with one log line and prints the same trace as headless;
// in a drawable wider than the game the hint's glow stays off the black bars.
#include "content/letter_layout.h"
#include "tests/sdl/pixels.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using sdltest::Rgb;

// A place in design units.
using Design = content::Point;

// Level 1's hidden letters, A to Z.
const content::LetterLayout letters = content::letterLayout(1);
constexpr Design missAt { 420, 200 };
constexpr Design clockAt { 99, 710 };

std::string readFile(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path scratch(const std::string& name)
{
    fs::path dir = sdltest::scratchRoot() / name;
    fs::create_directories(dir);
    return dir;
}

struct GameRun {
    int status { -1 };
    std::string trace;
    std::string errors;
};

// Runs a shell command with its standard output and error kept in `dir`.
GameRun runCommand(const std::string& command, const fs::path& dir)
{
    std::string redirected
        = command + " >'" + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    GameRun r;
    int raw = std::system(redirected.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.trace = readFile(dir / "out.txt");
    r.errors = readFile(dir / "err.txt");
    return r;
}

GameRun runGame(
    const std::string& flags, const std::string& script, const fs::path& dir, const std::string& env = "")
{
    fs::path scriptFile = dir / "run.script";
    std::ofstream(scriptFile) << script;
    return runCommand(env + " '" LETTERHUNT_PROGRAM "' " + flags
            + " --assets '" LETTERHUNT_TEST_ASSETS "' --script '" + scriptFile.string() + "'",
        dir);
}

// Runs a check program on the test pack, its standard output and error kept in `dir`.
GameRun runCheck(const char* program, const fs::path& dir)
{
    return runCommand(std::string("'") + program + "' '" LETTERHUNT_TEST_ASSETS "'", dir);
}

bool haveAssets()
{
    return fs::exists(fs::path(LETTERHUNT_TEST_ASSETS) / "Level1.png")
        || fs::exists(fs::path(LETTERHUNT_TEST_ASSETS) / "A.png");
}

// One scripted visit of every screen, run once per window size and shared by the tests.
class Screens {
public:
    Screens(int w, int h)
        : width(w)
        , height(h)
        , dir(scratch(std::to_string(w) + "x" + std::to_string(h)))
    {
        std::ostringstream s;
        auto shot = [&](const char* name) { s << "screenshot " << (dir / name).string() << ".png\n"; };
        auto tap = [&](Design d) { s << "tap " << d.x << " " << d.y << "\n"; };
        s << "wait 1\n";
        shot("title");
        s << "tap-button play\nwait 2\n";
        shot("select");
        s << "tap-button level-1\nwait 2\n";
        shot("level");
        s << "tap-letter A\n";
        s << "wait 1\n";
        shot("found");
        tap(missAt);
        s << "frames 6\n";
        shot("miss");
        s << "wait 1\n";
        shot("settled");
        s << "tap-button hint\nwait 0.5\n";
        shot("hint");
        s << "tap-button pause\nwait 1\n";
        shot("pause");
        s << "tap-button play\nwait 1\n";
        for (int i = 1; i < 26; ++i) {
            s << "tap-letter " << char('A' + i) << "\n";
            s << "frames 3\n";
        }
        s << "wait 2\nstate\n";
        shot("panel");
        run = runGame("--offscreen --size " + std::to_string(w) + "x" + std::to_string(h), s.str(), dir);
    }

    sdltest::Surface shot(const std::string& name) const
    {
        return sdltest::loadPng((dir / (name + ".png")).string());
    }
    // Design units to screenshot pixels (origin top left).
    [[nodiscard]] int px(float x) const { return int(x * float(width) / 1024); }
    [[nodiscard]] int py(float y) const { return int((768 - y) * float(height) / 768); }
    // The box of half-size `r` design units around a design point, in pixels.
    double changedAround(SDL_Surface* a, SDL_Surface* b, Design d, float r) const
    {
        return sdltest::changedFraction(a, b, px(d.x - r), py(d.y + r), px(d.x + r), py(d.y - r));
    }

    int width, height;
    fs::path dir;
    GameRun run;
};

const Screens& screens(int w, int h)
{
    static std::map<std::pair<int, int>, std::unique_ptr<Screens>> runs;
    auto& slot = runs[{ w, h }];
    if (!slot)
        slot = std::make_unique<Screens>(w, h);
    return *slot;
}

class GameScreens : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override
    {
        if (!haveAssets())
            GTEST_SKIP() << "no asset pack at " << LETTERHUNT_TEST_ASSETS;
        s = &screens(GetParam().first, GetParam().second);
        ASSERT_EQ(s->run.status, 0) << s->run.errors;
    }
    sdltest::Surface load(const std::string& name)
    {
        auto surface = s->shot(name);
        EXPECT_TRUE(surface) << name;
        if (surface) {
            EXPECT_EQ(surface->w, s->width) << name;
            EXPECT_EQ(surface->h, s->height) << name;
        }
        return surface;
    }
    const Screens* s { nullptr };
};

TEST_P(GameScreens, TitleAndLevelSelectAreDrawnAndDiffer)
{
    auto title = load("title"), select = load("select");
    ASSERT_TRUE(title && select);
    // A picture, not a blank or a placeholder: bright on average, and the two screens differ widely.
    EXPECT_GT(sdltest::meanOf(title.get(), 0, 0, s->width, s->height).luma(), 60);
    EXPECT_GT(sdltest::meanOf(select.get(), 0, 0, s->width, s->height).luma(), 60);
    EXPECT_GT(sdltest::changedFraction(title.get(), select.get(), 0, 0, s->width, s->height), 0.3);
}

TEST_P(GameScreens, AFoundLetterVanishesFromItsPlaceAndNothingElseMovesMuch)
{
    auto level = load("level"), found = load("found");
    ASSERT_TRUE(level && found);
    EXPECT_GT(s->changedAround(level.get(), found.get(), letters[0], 12), 0.2);
    // Far from A, away from the clock, score and tray, the picture stays put.
    EXPECT_LT(s->changedAround(level.get(), found.get(), { 300, 400 }, 60), 0.02);
}

TEST_P(GameScreens, AMissShowsARisingLabelThatLeavesAgain)
{
    auto found = load("found"), miss = load("miss"), settled = load("settled");
    ASSERT_TRUE(found && miss && settled);
    // The "-5" starts at the tap and rises.
    EXPECT_GT(s->changedAround(found.get(), miss.get(), { missAt.x, missAt.y + 40 }, 60), 0.01);
    EXPECT_LT(s->changedAround(found.get(), settled.get(), missAt, 30), 0.02);
}

TEST_P(GameScreens, AHintMarksTheFirstMissingLetter)
{
    auto settled = load("settled"), hint = load("hint");
    ASSERT_TRUE(settled && hint);
    // A is found, so B is marked; C stays as it was.
    EXPECT_GT(s->changedAround(settled.get(), hint.get(), letters[1], 40), 0.05);
    EXPECT_LT(s->changedAround(settled.get(), hint.get(), letters[2], 20), 0.05);
}

TEST_P(GameScreens, ThePausePromptDarkensTheScreen)
{
    auto hint = load("hint"), pause = load("pause");
    ASSERT_TRUE(hint && pause);
    // The bookshelf corner, away from the prompt's own pictures.
    int x0 = s->px(830), x1 = s->px(1000), y0 = s->py(700), y1 = s->py(560);
    int before = sdltest::meanOf(hint.get(), x0, y0, x1, y1).luma();
    int after = sdltest::meanOf(pause.get(), x0, y0, x1, y1).luma();
    EXPECT_LT(after, before * 0.8) << before << " -> " << after;
}

TEST_P(GameScreens, TheClockIsDrawnInDarkRedAtItsPlace)
{
    auto level = load("level");
    ASSERT_TRUE(level);
    auto darkRed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb p = sdltest::pixelAt(level.get(), x, y);
                n += p.r >= 50 && p.r <= 170 && p.g < 45 && p.b < 45;
            }
        return n;
    };
    int atClock
        = darkRed(s->px(clockAt.x - 40), s->py(clockAt.y + 15), s->px(clockAt.x + 40), s->py(clockAt.y - 15));
    int elsewhere = darkRed(s->px(300), s->py(500), s->px(380), s->py(470));
    EXPECT_GT(atClock, 20);
    EXPECT_LT(elsewhere, atClock / 4);
}

TEST_P(GameScreens, FindingAllLettersBringsTheCompletionPanel)
{
    auto level = load("level"), panel = load("panel");
    ASSERT_TRUE(level && panel);
    EXPECT_NE(s->run.trace.find("foundCount=26"), std::string::npos);
    EXPECT_GT(s->changedAround(level.get(), panel.get(), { 521, 400 }, 200), 0.4);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GameScreens,
    ::testing::Values(std::pair { 1024, 768 }, std::pair { 1536, 768 }), [](const auto& info) {
        return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
    });

TEST(SilentRun, WithoutAnAudioDeviceTheGameLogsOneLineAndTracesAsHeadless)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack at " << LETTERHUNT_TEST_ASSETS;
    const std::string script = "wait 1\ntap-button play\nwait 2\ntap-button level-1\nwait 2\ntap-letter A\n"
                               "tap 420 200\ntap-button sound\nwait 1\ntap-button sound\nstate\n";
    GameRun silent = runGame("--offscreen", script, scratch("silent"), "SDL_AUDIODRIVER=no-such-driver");
    GameRun headless = runGame("--headless", script, scratch("headless"));
    ASSERT_EQ(silent.status, 0) << silent.errors;
    ASSERT_EQ(headless.status, 0) << headless.errors;
    EXPECT_NE(silent.trace.find("audio play-music loop BGM_Level.mp3"), std::string::npos);
    EXPECT_EQ(silent.trace, headless.trace);
    std::istringstream lines(silent.errors);
    int audioLines = 0;
    for (std::string line; std::getline(lines, line);)
        audioLines += line.find("audio") != std::string::npos;
    EXPECT_EQ(audioLines, 1) << silent.errors;
    EXPECT_NE(silent.errors.find("no audio device"), std::string::npos) << silent.errors;
}

}

namespace {

// Pixels of the box [x0, x1) x [y0, y1) that are not black.
int litPixels(SDL_Surface* s, int x0, int y0, int x1, int y1)
{
    int lit = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgb p = sdltest::pixelAt(s, x, y);
            lit += p.r != 0 || p.g != 0 || p.b != 0;
        }
    return lit;
}

// A game of 1024 x 768 points in a drawable of 1600 x 768 pixels sits between two black bars of
// 288 pixels. The hint's glow on A (at the picture's right edge) and on B (at its left edge)
// reaches the picture's sides, and not one pixel of it lands on a bar.
TEST(Letterbox, TheHintsGlowStaysOffTheBars)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack at " << LETTERHUNT_TEST_ASSETS;
    fs::path dir = scratch("letterbox");
    auto shot = [&](const char* name) { return "screenshot " + (dir / name).string() + ".png\n"; };
    const Design a = letters[0], b = letters[1];
    std::ostringstream script;
    script << "size 1024 768\ntap-button play\nwait 1.5\ntap-button level-1\nwait 1.5\n" << shot("level");
    script << "tap-button hint\nwait 0.3\ntap-letter A\ntap-button hint\nwait 0.3\n" << shot("hints");
    GameRun run = runGame("--offscreen --size 1600x768", script.str(), dir);
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_NE(run.trace.find("log hint 2 display"), std::string::npos) << run.trace;
    auto level = sdltest::loadPng((dir / "level.png").string());
    auto hints = sdltest::loadPng((dir / "hints.png").string());
    ASSERT_TRUE(level && hints);
    ASSERT_EQ(hints->w, 1600);
    ASSERT_EQ(hints->h, 768);
    constexpr int left = 288, right = 288 + 1024;
    for (SDL_Surface* picture : { level.get(), hints.get() }) {
        EXPECT_EQ(litPixels(picture, 0, 0, left, 768), 0);
        EXPECT_EQ(litPixels(picture, right, 0, 1600, 768), 0);
    }
    // The glows reach the columns of the picture next to each bar.
    auto rows = [](Design d) { return std::pair { int(768 - d.y) - 30, int(768 - d.y) + 30 }; };
    auto [by0, by1] = rows(b);
    auto [ay0, ay1] = rows(a);
    EXPECT_GT(sdltest::changedFraction(level.get(), hints.get(), left, by0, left + 4, by1), 0.1);
    EXPECT_GT(sdltest::changedFraction(level.get(), hints.get(), right - 4, ay0, right, ay1), 0.1);
}

}

namespace {

TEST(WindowedScript, DrawsTheSamePictureAsOffscreenThroughAWindowRenderer)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack at " << LETTERHUNT_TEST_ASSETS;
    // SDL's dummy video driver gives a real window object without a display.
    fs::path windowDir = scratch("window"), offscreenDir = scratch("offscreen");
    auto script = [](const fs::path& dir) {
        return "wait 1\ntap-button play\nwait 2\nscreenshot " + (dir / "select.png").string() + "\n";
    };
    GameRun window = runGame("--size 800x600", script(windowDir), windowDir, "SDL_VIDEODRIVER=dummy");
    GameRun offscreen = runGame("--offscreen --size 800x600", script(offscreenDir), offscreenDir);
    ASSERT_EQ(window.status, 0) << window.errors;
    ASSERT_EQ(offscreen.status, 0) << offscreen.errors;
    EXPECT_EQ(window.trace, offscreen.trace);
    auto a = sdltest::loadPng((windowDir / "select.png").string());
    auto b = sdltest::loadPng((offscreenDir / "select.png").string());
    ASSERT_TRUE(a && b) << window.errors;
    ASSERT_EQ(a->w, 800);
    ASSERT_EQ(a->h, 600);
    EXPECT_LT(sdltest::changedFraction(a.get(), b.get(), 0, 0, 800, 600), 0.01);
}

}

namespace {

// The checker plays in real time and sends each event once the game shows the settled screen it is
// meant for, so a loaded machine, or the stall it makes on purpose, does not change the outcome.
TEST(RealTime, ClicksAndTheBackKeyDriveTheGameUntilItEnds)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack at " << LETTERHUNT_TEST_ASSETS;
    GameRun r = runCheck(LETTERHUNT_REALTIME_CHECK, scratch("realtime"));
    const std::string& err = r.errors;
    EXPECT_EQ(r.status, 0) << err;
    // No trace in real time: log lines and host commands go to standard error.
    EXPECT_EQ(r.trace, "");
    // The click reached the title menu at the play button's design position, which opened the level select.
    EXPECT_NE(err.find("x==>482.000000,y==>229.000000"), std::string::npos) << err;
    EXPECT_NE(err.find("host: letterhunt-level-select-banner"), std::string::npos) << err;
    // The first back key took the level select back to the title menu, which sent its command
    // again; the second one, on the title menu, ended the game (the exit status above).
    std::size_t titles = 0;
    for (std::size_t at = err.find("host: load chartboost"); at != std::string::npos;
         at = err.find("host: load chartboost", at + 1))
        ++titles;
    EXPECT_EQ(titles, 2u) << err;
}

}

namespace {

// The checker counts the frames the real-time loop presents on still and moving screens, pass by
// pass, each step on the game's own signs; it says on standard error what did not hold.
TEST(RealTime, OnlyAChangedScreenIsPresented)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack at " << LETTERHUNT_TEST_ASSETS;
    GameRun r = runCheck(LETTERHUNT_STILL_SCREEN_CHECK, scratch("still"));
    EXPECT_EQ(r.status, 0) << r.errors;
}

}
