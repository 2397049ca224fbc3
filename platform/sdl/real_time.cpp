// The desktop back end's real-time play: 60 frames a second measured on the clock and stepped in
// whole frames, fed by SDL's events, drawn when a frame was stepped.
#include "platform/sdl/real_time.h"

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

// Real-time play on the desktop: log lines and host commands on standard error, no trace.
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

RealTimeLoop::RealTimeLoop(
    Desktop& desktop, const engine::Services& given, std::uint64_t seed, InputWatcher* recorder)
    : m_desktop(desktop)
    , m_recorder(recorder)
{
    engine::Services services = given;
    if (!services.audio)
        services.audio = desktop.m_audio.get();
    services.fonts = desktop.m_fonts.get();
    services.renderer = desktop.m_renderer.get();
    services.assets = &desktop.assets();
    services.gate = desktop.m_options.gate;
    m_engine = std::make_unique<engine::Engine>(services, seed);
    if (recorder)
        recorder->started(desktop.width(), desktop.height());
    shell::libraryLoad();
    shell::nativeInit(*m_engine, desktop.width(), desktop.height());
    m_input = std::make_unique<InputRouter>(*m_engine, [recorder, &engine = *m_engine](Lifecycle state) {
        if (state == Lifecycle::Background) {
            if (recorder)
                recorder->background();
            shell::enterBackground(engine);
        } else {
            if (recorder)
                recorder->foreground();
            shell::enterForeground(engine);
        }
    });
    m_input->setWatcher(recorder);
    m_input->setZoom(&desktop.m_renderer->zoom());
    m_last = SDL_GetPerformanceCounter();
    // The first frame is owed at once: the title shows on the first pass, not one interval later.
    m_owed = std::max(m_engine->animationInterval(), 1e-3);
}

RealTimeLoop::~RealTimeLoop() = default;

void RealTimeLoop::setLifecycle(Lifecycle state)
{
    if (m_engine->hasEnded())
        return;
    m_input->setLifecycle(state);
    m_last = SDL_GetPerformanceCounter();
}

void RealTimeLoop::setLifecycleSource(LifecycleSource source)
{
    m_input->setLifecycleSource(source);
}

Pass RealTimeLoop::pass(FrameWatcher* watcher)
{
    DrawTarget& target = *m_desktop.m_target;
    SceneRenderer& renderer = *m_desktop.m_renderer;
    engine::Engine& engine = *m_engine;
    if (engine.hasEnded())
        return Pass::Ended;
    Viewport view = viewportOf(target, renderer);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (m_input->handle(event, view)) {
        case WindowRequest::Quit:
            return Pass::Ended;
        case WindowRequest::ToggleFullscreen:
            target.toggleFullscreen();
            break;
        case WindowRequest::Continue:
            break;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            target.holdMinimumSize();
        // A gesture may have moved the view.
        view = viewportOf(target, renderer);
    }
    m_input->tick(SDL_GetTicks64());
    m_input->flush();
    if (engine.hasEnded())
        return Pass::Ended;

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 now = SDL_GetPerformanceCounter();
    m_owed += double(now - m_last) / double(frequency);
    m_last = now;
    double interval = std::max(engine.animationInterval(), 1e-3);
    int frames = int(m_owed / interval);
    if (frames > maxCatchUpFrames) {
        frames = maxCatchUpFrames;
        m_owed = 0;
    } else {
        m_owed -= frames * interval;
    }
    if (frames > 0) {
        engine.step(frames);
        if (m_recorder)
            m_recorder->stepped(frames);
    }
    if (engine.hasEnded())
        return Pass::Ended;
    if (watcher && frames > 0)
        watcher->stepped(engine);

    m_minimised = target.sdlWindow() && (SDL_GetWindowFlags(target.sdlWindow()) & SDL_WINDOW_MINIMIZED) != 0;
    bool redraw = m_input->takeRedraw();
    if (!m_minimised && (frames > 0 || redraw)) {
        renderer.render();
        target.present();
        m_desktop.frameShown();
    }
    return Pass::Continue;
}

double RealTimeLoop::idleSeconds() const
{
    if (!m_minimised && m_desktop.m_target->vsync())
        return -1;
    double interval = std::max(m_engine->animationInterval(), 1e-3);
    double elapsed = double(SDL_GetPerformanceCounter() - m_last) / double(SDL_GetPerformanceFrequency());
    return std::max(0.0, interval - m_owed - elapsed);
}

int Desktop::playRealTime(const RealTimeOptions& options)
{
    StderrSinks sinks;
    engine::Services services;
    services.log = options.log ? options.log : &sinks;
    services.host = options.host ? options.host : &sinks;
    services.audio = options.audio;
    services.events = options.events;
    RealTimeLoop loop(*this, services, options.seed, options.input);
    if (options.engineMade)
        options.engineMade(loop.engine());
    while (loop.pass(options.watcher) == Pass::Continue) {
        // Without vsync (or while minimised) the loop would spin: sleep until the next frame is
        // due, less a millisecond for the timer's slack.
        if (double wait = loop.idleSeconds(); wait >= 0)
            SDL_Delay(Uint32(std::clamp(wait * 1000.0 - 1.0, 1.0, 100.0)));
    }
    return 0;
}

}
