// Level entry as a player meets it, each job a process of its own:
//   cold     the title's first frame offscreen, then level 1 built and its pictures decoded for
//            drawing, as its first frame does; prints the start-up (ns from the process's start
//            to the title's first frame) and the entry (ns)
//   window   the game in a real window, in real time: the title, the level select, then level 1's
//            button; prints the longest interval (ns) between two frames the loop drew, from the
//            tap on the level's button to the first frame after the fade, and the frames in it
// LETTERHUNT_BENCH_OFF switches speed-ups off (platform/sdl/speed_switch.h).
#include "bench/support/level_driver.h"
#include "bench/support/sdl_scene.h"
#include "driver/recorder.h"
#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/sdl/desktop.h"
#include "shell/scenes.h"
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

int cold()
{
    bench::OffscreenGame game;
    game.host->frames(1);
    game.drawFrame();
    long long started = monotonicNs();
    std::unique_ptr<engine::Scene> scene = shell::levelScene(game.host->engine(), 1);
    std::vector<const engine::Texture*> images;
    bench::listImages(*scene, images);
    game.renderer->textures().prepare(images);
    long long entered = monotonicNs();
    std::printf("%lld %lld\n", started, entered - started);
    return 0;
}

// Taps through to level 1 on the real-time loop, each tap once its screen is still (the loop
// may then wait for input), and times the passes that stepped frames around the entry.
class EntryWatcher final : public desktop::FrameWatcher {
public:
    void stepped(engine::Engine& engine) override
    {
        long long now = monotonicNs();
        const engine::Scene* scene = engine.runningScene();
        std::string_view name = scene ? scene->name() : std::string_view();
        bool still = !engine.inTransition() && !engine.hasPendingScene();
        switch (m_step) {
        case Step::Title:
            if (still && name == "HelloWorld") {
                tap(engine, bench::playButton);
                m_step = Step::Select;
            }
            break;
        case Step::Select:
            if (still && name == "LevelScene") {
                tap(engine, bench::levelButton(1));
                m_step = Step::Entering;
                m_last = now;
            }
            break;
        case Step::Entering:
            longest = std::max(longest, now - m_last);
            m_last = now;
            ++frames;
            if (still && name != "LevelScene") {
                m_step = Step::Done;
                engine.end();
            }
            break;
        case Step::Done:
            break;
        }
    }
    long long longest { 0 };
    int frames { 0 };

private:
    static void tap(engine::Engine& engine, engine::Vec2 design)
    {
        engine::Touch t { 0, driver::viewFromDesign(design.x, design.y, engine.windowSize()) };
        engine.touches(engine::TouchPhase::Began, { &t, 1 });
        engine.touches(engine::TouchPhase::Ended, { &t, 1 });
    }
    enum class Step { Title, Select, Entering, Done };
    Step m_step { Step::Title };
    long long m_last { 0 };
};

int window()
{
    bench::startSdlOnce();
    desktop::DesktopOptions options;
    options.assetRoot = bench::assetRoot();
    std::unique_ptr<desktop::Desktop> desktop
        = desktop::Desktop::start(desktop::Display::Window, desktop::Clock::Real, options);
    if (!desktop)
        return 1;
    EntryWatcher watcher;
    if (desktop->playRealTime(1, &watcher) != 0 || watcher.frames == 0)
        return 1;
    std::printf("%lld %d\n", watcher.longest, watcher.frames);
    return 0;
}

}

int main(int argc, char** argv)
{
    std::string job = argc > 1 ? argv[1] : "";
    if (job == "cold")
        return cold();
    if (job == "window")
        return window();
    std::fprintf(stderr, "usage: %s cold|window\n", argv[0]);
    return 2;
}
