// The desktop back end's own loop: the game in real time, 60 frames a second measured on the
// clock and stepped in whole frames, fed by SDL's events, drawn when a frame was stepped.
#include "engine/engine.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/desktop.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/input.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/target.h"
#include "shell/entry.h"
#include <SDL.h>
#include <algorithm>
#include <cstdio>

namespace desktop {

namespace {

// The most frames one pass of the loop steps to catch up; a longer stall is dropped.
constexpr int maxCatchUpFrames = 6;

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

Viewport viewportOf(const DrawTarget& target, const SceneRenderer& renderer)
{
    Viewport v = renderer.viewport();
    v.window = target.windowSize();
    return v;
}

}

int Desktop::playRealTime(const RealTimeOptions& options)
{
    FrameWatcher* watcher = options.watcher;
    InputWatcher* recorder = options.input;
    DrawTarget& target = *m_target;
    SceneRenderer& renderer = *m_renderer;
    StderrSinks sinks;
    engine::Services services;
    services.log = options.log ? options.log : &sinks;
    services.host = options.host ? options.host : &sinks;
    services.audio = options.audio ? options.audio : m_audio.get();
    services.events = options.events;
    services.fonts = m_fonts.get();
    services.renderer = &renderer;
    services.assets = &assets();
    services.gate = m_options.gate;
    engine::Engine engine(services, options.seed);
    if (recorder)
        recorder->started(m_options.width, m_options.height);
    shell::libraryLoad();
    shell::nativeInit(m_options.width, m_options.height);

    InputRouter input([recorder](Lifecycle state) {
        if (state == Lifecycle::Background) {
            if (recorder)
                recorder->background();
            shell::enterBackground();
        } else {
            if (recorder)
                recorder->foreground();
            shell::enterForeground();
        }
    });
    input.setWatcher(recorder);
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
        if (frames > 0) {
            engine.step(frames);
            if (recorder)
                recorder->stepped(frames);
        }
        if (engine.hasEnded())
            break;
        if (watcher && frames > 0)
            watcher->stepped(engine);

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
