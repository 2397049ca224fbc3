// The session recorder: what it writes lands on the same window points when replayed, and a
// recorded session replays to the same trace.
#include "driver/recorder.h"
#include "driver/script.h"
#include "game_fixture.h"
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A temporary file of this test's own: CTest runs the tests of this program side by side.
std::string scratchFile(const char* what)
{
    return ::testing::TempDir() + "letterhunt-"
        + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid())
        + what;
}

// The lines a recorder wrote into a temporary file, read back after it is closed.
std::vector<std::string> recorded(const std::function<void(driver::Recorder&)>& session)
{
    std::string path = scratchFile(".script");
    {
        auto opened = driver::Recorder::open(path);
        EXPECT_TRUE(opened.ok()) << opened.problem();
        if (!opened.ok())
            return {};
        session(*opened.value());
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::remove(path.c_str());
    return lines;
}

TEST(DriverRecorder, PositionsReplayOntoTheSameWindowPoint)
{
    const engine::Size windows[] = { { 1024, 768 }, { 1280, 720 }, { 1366, 768 }, { 800, 600 },
        { 1920, 1080 }, { 333, 777 }, { 2048, 1536 } };
    for (engine::Size w : windows) {
        // Whole and half window points over the whole window, and a few odd fractions.
        std::vector<engine::Touch> points;
        for (float x = 0; x <= w.width; x += w.width / 37.0f + 0.5f)
            for (float y = 0; y <= w.height; y += w.height / 29.0f + 0.5f)
                points.push_back({ 0, { std::floor(x), std::floor(y) + 0.5f } });
        points.push_back({ 0, { 0.1f, w.height - 0.1f } });
        points.push_back({ 0, { w.width, w.height } });
        auto lines = recorded([&](driver::Recorder& r) { r.touches(engine::TouchPhase::Moved, points, w); });
        ASSERT_EQ(lines.size(), points.size() + 2); // the heading comment, the note on several at once
        int missed = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            auto parsed = driver::parseScriptLine(lines[i + 2]);
            ASSERT_TRUE(parsed.ok() && parsed.value()) << lines[i + 2] << ": " << parsed.problem();
            const driver::Command& move = *parsed.value();
            EXPECT_EQ(move.kind, driver::CommandKind::Move);
            engine::Vec2 back = driver::viewFromDesign(move.x, move.y, w);
            if (!(back == points[i].view)) {
                ++missed;
                ADD_FAILURE() << w.width << "x" << w.height << ": " << points[i].view.x << ","
                              << points[i].view.y << " replays at " << back.x << "," << back.y << " from \""
                              << lines[i + 2] << "\"";
            }
        }
        EXPECT_EQ(missed, 0);
    }
}

TEST(DriverRecorder, WritesFramesBetweenEventsAndNotesWhatCannotReplay)
{
    auto lines = recorded([](driver::Recorder& r) {
        r.started(800, 600);
        r.stepped(3);
        r.stepped(4);
        engine::Touch two[] = { { 1, { 400, 300 } }, { 2, { 0, 600 } } };
        r.touches(engine::TouchPhase::Began, two, { 800, 600 });
        r.touches(engine::TouchPhase::Cancelled, two, { 800, 600 });
        r.stepped(1);
        r.backKey();
        r.background();
        r.foreground();
        r.stepped(5); // owed at the end: written when the recorder goes
    });
    const std::vector<std::string> expected = {
        "# A recorded session; replay it with: letterhunt --headless --script FILE",
        "size 800 600",
        "start",
        "frames 7",
        "# 2 touches at once, replayed one after another",
        "down 512 384",
        "down 0 0",
        "# 2 touch(es) cancelled here; scripts cannot cancel, so the replay does not",
        "frames 1",
        "back",
        "background",
        "foreground",
        "frames 5",
    };
    EXPECT_EQ(lines, expected);
}

TEST(DriverRecorder, ARecordedScriptRunReplaysToTheSameTrace)
{
    // Taps, drags, fractions, lifecycle steps, a second start-up call, state lines on a window
    // that does not divide evenly into design units.
    const std::string session = "size 1366 768\n"
                                "tap 482 229\nwait 1.5\ntap 150 456\nwait 1.5\n"
                                "tap 975.25 353.6\ndown 23.3 288.1\nmove 30 290\nup 31 291\nframes 7\n"
                                "tap 100.5 300.25\ntap 523 42\nwait 0.4\nstate\n"
                                "background\nwait 2\nforeground\ninit 1366 768\ntap 136 42\nwait 1\n"
                                "tap 350 345\nwait 1\necho done\nback\nwait 1\nback\n";
    std::string path = scratchFile(".script");
    std::vector<std::string> first;
    {
        auto recorder = driver::Recorder::open(path);
        ASSERT_TRUE(recorder.ok()) << recorder.problem();
        auto options = gametest::placeholderAssets(1024, 768);
        options.recorder = recorder.value().get();
        driver::Driver host(options);
        std::istringstream in(session);
        ASSERT_EQ(driver::runScript(in, "session", host), 0);
        first = host.trace().lines();
    }
    driver::Driver replay(gametest::placeholderAssets(1024, 768));
    std::ifstream in(path);
    ASSERT_EQ(driver::runScript(in, path, replay), 0);
    std::remove(path.c_str());
    EXPECT_EQ(replay.trace().lines(), first);
    EXPECT_GT(first.size(), 40u);
}

}
