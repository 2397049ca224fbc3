// The view's zoom seen through the program's own doors: an --offscreen script magnifies level 1
// over a table of factors and centres and taps with `tap-px` at a letter's window point (found)
// and just beside its box (a miss); a recording made while zoomed replays headless to the same
// trace; headless, zoom and pan change nothing; the view is back at 1x in the next scene.
#include "tests/sdl/pixels.h"
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Box {
    float x0, y0, x1, y1;
    [[nodiscard]] bool holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct GameRun {
    int status { -1 };
    std::string trace;
};

std::string readFile(const fs::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

GameRun runGame(const std::string& flags, const std::string& script, const fs::path& dir)
{
    fs::create_directories(dir);
    std::ofstream(dir / "run.script") << script;
    std::string command = "'" LETTERHUNT_PROGRAM "' " + flags
        + " --assets '" LETTERHUNT_TEST_ASSETS "' --script '" + (dir / "run.script").string() + "' >'"
        + (dir / "out.txt").string() + "' 2>'" + (dir / "err.txt").string() + "'";
    int raw = std::system(command.c_str());
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(dir / "out.txt") };
}

bool haveAssets()
{
    return fs::exists(fs::path(LETTERHUNT_TEST_ASSETS) / "A.png");
}

std::string toLevelOne()
{
    return "tap-button play\nwait 2\ntap-button level-1\nwait 2\n";
}

// Every small sprite's box in level 1 (letters, buttons, tray icons), by image file.
std::map<std::string, Box> levelOneBoxes(const fs::path& dir)
{
    GameRun r = runGame("--headless", toLevelOne() + "dump\n", dir);
    std::map<std::string, Box> boxes;
    std::regex line(R"re(dump 2 Sprite "([^"]+)" .* box=([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+))re");
    std::istringstream in(r.trace);
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (!std::regex_search(l, m, line))
            continue;
        Box b { std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), std::stof(m[5]) };
        if (b.x1 - b.x0 < 300)
            boxes[m[1]] = b;
    }
    return boxes;
}

// Design units to window points on the 1024 x 768 window, magnified `f` times around `c` from 1x.
struct Zoomed {
    float f;
    float cx, cy;
    [[nodiscard]] float wx(float x) const { return cx + (x - cx) * f; }
    [[nodiscard]] float wy(float y) const { return (768 - cy) + (cy - y) * f; }
};

std::vector<std::string> between(const std::string& trace, const std::string& from, const std::string& to)
{
    std::vector<std::string> lines;
    bool in = false;
    std::istringstream s(trace);
    for (std::string l; std::getline(s, l);) {
        if (l.find("echo " + from) != std::string::npos)
            in = true;
        else if (l.find("echo " + to) != std::string::npos)
            break;
        else if (in)
            lines.push_back(l);
    }
    return lines;
}

int countWith(const std::vector<std::string>& lines, const std::string& text)
{
    int n = 0;
    for (const auto& l : lines)
        n += l.find(text) != std::string::npos;
    return n;
}

TEST(Zoom, ATapThroughTheZoomFindsTheLetterThereAndJustBesideItsBoxMisses)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack";
    fs::path dir = sdltest::scratchRoot() / "zoom_table";
    auto boxes = levelOneBoxes(dir / "boxes");
    ASSERT_TRUE(boxes.count("A.png"));
    const float factors[] = { 1, 1.5f, 2, 3, 4, 6 };
    // Centres from the letter: on it, and beyond it, away from the middle, so that it moves in.
    const float offsets[][2] = { { 0, 0 }, { 40, 30 }, { 100, 0 } };
    std::ostringstream s;
    s << toLevelOne();
    struct Case {
        std::string name;
    };
    std::vector<Case> cases;
    int letter = 0;
    for (float f : factors) {
        for (const auto& o : offsets) {
            std::string name(1, char('A' + letter));
            const Box b = boxes.at(name + ".png");
            ++letter;
            float px = (b.x0 + b.x1) / 2, py = (b.y0 + b.y1) / 2;
            float cx = px + (px < 512 ? -o[0] : o[0]), cy = py + (py < 384 ? -o[1] : o[1]);
            cx = std::clamp(cx, 0.0f, 1024.0f);
            cy = std::clamp(cy, 0.0f, 768.0f);
            Zoomed z { f, cx, cy };
            // Beside the box by three window pixels, on a side where nothing else stands.
            float margin = 3 / f;
            const float sides[][2] = { { b.x1 + margin, py }, { b.x0 - margin, py }, { px, b.y1 + margin },
                { px, b.y0 - margin } };
            const float* beside = nullptr;
            for (const auto& side : sides) {
                bool clear = side[0] > 0 && side[0] < 1024 && side[1] > 80 && side[1] < 715;
                for (const auto& other : boxes)
                    clear = clear && !other.second.holds(side[0], side[1]);
                if (clear) {
                    beside = side;
                    break;
                }
            }
            ASSERT_NE(beside, nullptr) << name;
            float hx = z.wx(px), hy = z.wy(py);
            ASSERT_TRUE(hx > 0 && hx < 1024 && hy > 0 && hy < 768) << name << " off the window";
            s << "echo case " << name << "\nzoom " << f << " " << cx << " " << cy << "\n";
            s << "tap-px " << z.wx(beside[0]) << " " << z.wy(beside[1]) << "\n";
            s << "tap-px " << hx << " " << hy << "\nwait 1\nzoom 1 512 384\n";
            cases.push_back({ name });
        }
    }
    s << "echo end\nstate\n";
    GameRun r = runGame("--offscreen", s.str(), dir / "run");
    ASSERT_EQ(r.status, 0) << r.trace;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string next = i + 1 < cases.size() ? "case " + cases[i + 1].name : "end";
        auto lines = between(r.trace, "case " + cases[i].name, next);
        EXPECT_EQ(countWith(lines, "faluse no objects found"), 1) << "letter " << cases[i].name;
        EXPECT_EQ(countWith(lines, "Correct_tap.wav"), 1) << "letter " << cases[i].name;
    }
    const std::string found = "foundCount=" + std::to_string(cases.size()) + " ";
    EXPECT_NE(r.trace.find(found), std::string::npos) << r.trace.substr(r.trace.rfind("state"));
}

TEST(Zoom, ARecordingMadeWhileZoomedReplaysHeadlessToTheSameTrace)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack";
    fs::path dir = sdltest::scratchRoot() / "zoom_record";
    fs::create_directories(dir);
    std::string script = toLevelOne()
        + "zoom 3 975 353\ntap-px 1010 430\nwait 1\npan -300 100\ntap-px 500 300\ntap-px 20 700\n"
          "wait 1\nzoom 4 100 100\npan 50 -20\ntap-px 333.5 444.25\nwait 1\nstate\n";
    GameRun zoomed = runGame(
        "--offscreen --record '" + (dir / "session.script").string() + "'", script, dir / "offscreen");
    ASSERT_EQ(zoomed.status, 0);
    GameRun replay = runGame("--headless", readFile(dir / "session.script"), dir / "replay");
    ASSERT_EQ(replay.status, 0);
    EXPECT_EQ(zoomed.trace, replay.trace);
    // The zoom made a difference: the first tap found the A, which unmagnified it misses.
    EXPECT_NE(zoomed.trace.find("right count is 1"), std::string::npos);
}

TEST(Zoom, HeadlessZoomAndPanChangeNothingAndTheNextSceneIsAt1x)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack";
    fs::path dir = sdltest::scratchRoot() / "zoom_reset";
    // At 4x around the A, then back to the title and into the level again: the A's own window point finds it.
    std::ostringstream s;
    s << toLevelOne() << "zoom 4 975 353\npan -10 10\ntap-px 100 100\nwait 1\nback\nwait 2\n"
      << toLevelOne() << "echo back\ntap-px 975 415\n"
      << "echo end\n";
    GameRun offscreen = runGame("--offscreen", s.str(), dir / "offscreen");
    ASSERT_EQ(offscreen.status, 0);
    EXPECT_EQ(countWith(between(offscreen.trace, "back", "end"), "Correct_tap.wav"), 1) << offscreen.trace;
    // Headless, the tap-px at 100 100 lands where it would unmagnified.
    GameRun headless = runGame("--headless", s.str(), dir / "headless");
    ASSERT_EQ(headless.status, 0);
    EXPECT_NE(headless.trace.find("x==>100.000000,y==>668.000000"), std::string::npos);
    EXPECT_EQ(offscreen.trace.find("x==>100.000000,y==>668.000000"), std::string::npos);
}

}

namespace {

// A magnified view that stays put is drawn from copies of the parts that show, made after its
// first frame: the frames after it must show the same picture as the first, at factors whole and
// not, in the middle and at a corner.
TEST(Zoom, AViewThatStaysPutShowsTheSamePictureFromItsCopies)
{
    if (!haveAssets())
        GTEST_SKIP() << "no asset pack";
    fs::path dir = fs::path(testing::TempDir()) / "zoom_copies";
    struct Case {
        const char* name;
        float factor, x, y;
    };
    const Case cases[] = { { "three", 3, 512, 384 }, { "odd", 2.37f, 975, 353 }, { "corner", 4, 10, 10 } };
    std::ostringstream s;
    s << toLevelOne();
    for (const Case& c : cases) {
        s << "zoom " << c.factor << " " << c.x << " " << c.y << "\n";
        for (int shot = 0; shot < 3; ++shot)
            s << "screenshot " << (dir / (std::string(c.name) + std::to_string(shot) + ".png")).string()
              << "\n";
    }
    GameRun r = runGame("--offscreen", s.str(), dir);
    ASSERT_EQ(r.status, 0) << readFile(dir / "err.txt");
    for (const Case& c : cases) {
        auto direct = sdltest::loadPng((dir / (std::string(c.name) + "0.png")).string());
        for (int shot = 1; shot < 3; ++shot) {
            auto copied
                = sdltest::loadPng((dir / (std::string(c.name) + std::to_string(shot) + ".png")).string());
            ASSERT_TRUE(direct && copied) << c.name;
            EXPECT_LT(sdltest::changedFraction(direct.get(), copied.get(), 0, 0, 1024, 768), 0.002)
                << c.name << " frame " << shot;
        }
    }
}

}
