// The desktop back end's entry point: starts SDL and its libraries, makes the draw target, and
// either plays in real time or runs a script on the driver with the real renderer.
#include "platform/sdl/desktop.h"

#include "driver/driver.h"
#include "driver/script.h"
#include "engine/engine.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/input.h"
#include "platform/sdl/note.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/target.h"
#include "shell/entry.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace desktop {

namespace {

// The most frames one pass of the loop steps to catch up; a longer stall is dropped.
constexpr int maxCatchUpFrames = 6;
constexpr int largestSide = 16384;

// SDL, SDL2_image and SDL2_ttf, started for the life of one run.
class Libraries {
public:
    explicit Libraries(Display display)
    {
        Uint32 systems = display == Display::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
        m_sdl = SDL_Init(systems) == 0;
        if (!m_sdl)
            note("cannot start SDL (%s)", SDL_GetError());
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            note("SDL2_image has no PNG support (%s); pictures are placeholders", IMG_GetError());
        m_ttf = TTF_Init() == 0;
        if (!m_ttf)
            note("cannot start SDL2_ttf (%s); labels are not drawn", TTF_GetError());
    }
    ~Libraries()
    {
        if (m_ttf)
            TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;
    [[nodiscard]] bool ok() const { return m_sdl; }

private:
    bool m_sdl { false };
    bool m_ttf { false };
};

// Real-time play: log lines and host commands on standard error, no trace.
class StderrSinks final : public engine::LogSink, public engine::HostSink {
public:
    void logLine(std::string_view line) override
    {
        std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    }
    void openUrl(std::string_view command) override
    {
        std::fprintf(stderr, "host: %.*s\n", int(command.size()), command.data());
    }
};

int clampSide(int value, const char* what)
{
    if (value >= 1 && value <= largestSide)
        return value;
    int fixed = std::clamp(value, 1, largestSide);
    note("a window %s of %d points cannot be made; using %d", what, value, fixed);
    return fixed;
}

Viewport viewportOf(const DrawTarget& target, const SceneRenderer& renderer)
{
    Viewport v = renderer.viewport();
    v.window = target.windowSize();
    return v;
}

int runScriptFile(const std::string& script, driver::Driver& host)
{
    if (script == "-")
        return driver::runScript(std::cin, "<stdin>", host);
    std::ifstream in(script);
    if (!in) {
        std::fprintf(stderr, "letterhunt: cannot read the script %s\n", script.c_str());
        return 2;
    }
    return driver::runScript(in, script, host);
}

// A script with virtual time on the driver, drawing with the real renderer. With a
// window, the picture is shown now and then (at most 60 times a real second) while it runs.
int runScripted(
    Display display, const DesktopOptions& options, DrawTarget& target, Fonts& fonts, Audio& audio)
{
    SceneRenderer renderer(target.renderer(), fonts);
    if (display == Display::Window) {
        renderer.setFrameHook([&renderer, &target, last = Uint64(0)]() mutable {
            Uint64 now = SDL_GetTicks64();
            if (now - last < 16)
                return;
            last = now;
            SDL_PumpEvents();
            renderer.render();
            target.present();
        });
    }
    driver::DriverOptions ho;
    ho.assetRoot = options.assetRoot;
    ho.width = options.width;
    ho.height = options.height;
    ho.seed = options.seed;
    ho.traceOut = stdout;
    ho.renderer = &renderer;
    ho.fonts = &fonts;
    ho.audio = &audio;
    ho.screenshot = [&](const std::string& file) {
        renderer.render();
        bool ok = target.savePng(file);
        target.present();
        return ok;
    };
    int status = 0;
    {
        driver::Driver host(ho);
        status = runScriptFile(options.script, host);
    }
    std::fflush(stdout);
    return status;
}

// Real time: 60 frames a second measured on the clock, stepped in whole frames.
int runRealTime(const DesktopOptions& options, DrawTarget& target, Fonts& fonts, Audio& audio)
{
    SceneRenderer renderer(target.renderer(), fonts);
    StderrSinks sinks;
    engine::Services services;
    services.log = &sinks;
    services.host = &sinks;
    services.audio = &audio;
    services.fonts = &fonts;
    services.renderer = &renderer;
    engine::Engine engine(services, options.seed);
    engine.textures().setRoot(options.assetRoot);
    shell::libraryLoad();
    shell::nativeInit(options.width, options.height);

    InputRouter input([](Lifecycle state) {
        if (state == Lifecycle::Background)
            shell::enterBackground();
        else
            shell::enterForeground();
    });
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;
    while (!engine.hasEnded()) {
        Viewport view = viewportOf(target, renderer);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (input.handle(event, view) == WindowRequest::Quit)
                return 0;
        }
        input.flush();
        if (engine.hasEnded())
            break;

        Uint64 now = SDL_GetPerformanceCounter();
        owed += double(now - last) / double(frequency);
        last = now;
        double interval = std::max(engine.animationInterval(), 1e-3);
        int frames = int(owed / interval);
        if (frames > maxCatchUpFrames) {
            frames = maxCatchUpFrames;
            owed = 0;
        } else {
            owed -= frames * interval;
        }
        if (frames > 0)
            engine.step(frames);
        if (engine.hasEnded())
            break;

        bool minimised = (SDL_GetWindowFlags(target.sdlWindow()) & SDL_WINDOW_MINIMIZED) != 0;
        bool redraw = input.takeRedraw();
        if (!minimised && (frames > 0 || redraw)) {
            renderer.render();
            target.present();
        }
        // Without vsync (or while minimised) the loop would spin: sleep until the next frame is
        // due, less a millisecond for the timer's slack.
        if (minimised || !target.vsync()) {
            Uint64 elapsed = SDL_GetPerformanceCounter() - last;
            double wait = interval - owed - double(elapsed) / double(frequency);
            SDL_Delay(Uint32(std::clamp(wait * 1000.0 - 1.0, 1.0, 100.0)));
        }
    }
    return 0;
}

}

int run(Display display, const DesktopOptions& given)
{
    DesktopOptions options = given;
    options.width = clampSide(options.width, "width");
    options.height = clampSide(options.height, "height");
    if (display == Display::Offscreen) {
        // No display and no sound card needed: the software renderer draws into a surface without
        // SDL's video system, and sound goes to the dummy driver (unless the environment names one).
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    Libraries libraries(display);
    if (!libraries.ok())
        return 1;
    bool scripted = display == Display::Offscreen || !options.script.empty();
    if (display == Display::Offscreen && options.script.empty())
        options.script = "-";
    std::unique_ptr<DrawTarget> target = display == Display::Window
        ? DrawTarget::window(options.width, options.height, scripted ? Pacing::Free : Pacing::Vsync)
        : DrawTarget::offscreen(options.width, options.height);
    if (!target)
        return 1;
    // Without a display SDL quietly falls back to an invisible window; real-time play there would
    // run unseen for ever. A driver chosen on purpose in the environment is respected.
    if (display == Display::Window && !scripted && !SDL_getenv("SDL_VIDEODRIVER")) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
            note("no display to show a window on (SDL video driver \"%s\"); use --offscreen or --headless",
                driver);
            return 1;
        }
    }
    Fonts fonts;
    Audio audio(options.assetRoot);
    if (scripted)
        return runScripted(display, options, *target, fonts, audio);
    return runRealTime(options, *target, fonts, audio);
}

}
