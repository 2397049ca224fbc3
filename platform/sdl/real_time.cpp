// The desktop back end's real-time play: 60 frames a second measured on the clock and stepped in
// whole frames, fed by SDL's events, drawn when a stepped frame may show something new; between
// passes the loop waits for an event or the next thing due.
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
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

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
    m_input
        = std::make_unique<InputRouter>(*m_engine, [this, recorder, &engine = *m_engine](Lifecycle state) {
              // The game may show or hide a prompt as it goes and comes back.
              m_lifecycleChanged = true;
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
    // While nothing moves, the frames the loop waited through are all stepped (they cost next
    // to nothing), up to a few past the next timer: that keeps the level clock on time.
    const std::int64_t quiet = engine.framesUntilChange();
    const double owed = m_owed / interval;
    const double most = quiet == 0 ? maxCatchUpFrames : quiet < 0 ? 1e6 : double(quiet + maxCatchUpFrames);
    int frames = int(std::min(owed, most));
    if (owed > most + 1)
        m_owed = 0;
    else
        m_owed -= frames * interval;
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
    // A frame is presented when the window needs it again (resized, exposed, back from the
    // background, the view moved) or when a stepped frame may show something new.
    bool redraw = m_input->takeRedraw() || std::exchange(m_lifecycleChanged, false);
    bool changed = engine.changeCount() != m_drawnChanges;
    m_presented = !m_minimised && (redraw || (frames > 0 && changed));
    if (m_presented) {
        renderer.render();
        target.present();
        m_desktop.frameShown();
        m_drawnChanges = engine.changeCount();
        ++m_presents;
    } else if (redraw) {
        m_lifecycleChanged = true; // minimised: drawn once the window shows again
    } else {
        // A pass that draws nothing opens a font, or else loads the music, the game said it
        // will want.
        if (!m_desktop.m_fonts->openExpected())
            (void)m_desktop.m_audio->loadExpected();
    }
    return Pass::Continue;
}

double RealTimeLoop::idleSeconds() const
{
    if (m_presented && m_desktop.m_target->vsync())
        return -1;
    const double interval = std::max(m_engine->animationInterval(), 1e-3);
    const double elapsed
        = double(SDL_GetPerformanceCounter() - m_last) / double(SDL_GetPerformanceFrequency());
    // Frames from now: the next one while something moves or waits to be drawn, else the next timer.
    std::int64_t quiet = m_engine->framesUntilChange();
    bool pending = m_engine->changeCount() != m_drawnChanges || m_lifecycleChanged;
    if (pending && !m_minimised)
        quiet = 1;
    double wait = quiet < 0 ? std::numeric_limits<double>::infinity()
                            : double(std::max<std::int64_t>(quiet, 1)) * interval - m_owed - elapsed;
    // A first finger held back goes to the game on time.
    if (std::optional<std::uint64_t> held = m_input->heldUntil()) {
        double left = (double(*held) - double(SDL_GetTicks64())) / 1000.0;
        wait = std::min(wait, left);
    }
    return std::max(0.0, wait);
}

void RealTimeLoop::waitForWork() const
{
    double wait = idleSeconds();
    if (wait < 0)
        return;
    if (std::isinf(wait)) {
        (void)SDL_WaitEvent(nullptr);
        return;
    }
    // SDL's wait ends on the first event, else after whole milliseconds: rounded up, so that the
    // next pass finds its frame due rather than waking once more just before it.
    (void)SDL_WaitEventTimeout(nullptr, int(std::min(std::ceil(wait * 1000.0), 1e7)));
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
    while (loop.pass(options.watcher) == Pass::Continue)
        loop.waitForWork();
    return 0;
}

}
