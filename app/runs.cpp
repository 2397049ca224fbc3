#include "app/runs.h"

#include "app/session_files.h"
#include "driver/driver.h"
#include "driver/monkey.h"
#include "driver/script.h"
#include "engine/quoted_text.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef LETTERHUNT_HAVE_SDL
#include "platform/sdl/desktop.h"
#endif
#if defined(LETTERHUNT_HAVE_SDL) && defined(__EMSCRIPTEN__)
#include "driver/trace.h"
#include "platform/sdl/browser.h"
#include "platform/sdl/real_time.h"
#include "shell/state_line.h"
#include <cstdint>
#include <memory>
#include <string>
#endif

namespace app {

namespace {

// A driver that prints its trace on standard output, for a window of `width` x `height` points,
// with the trace file and the recording of `files` when asked for.
driver::DriverOptions tracedOptions(const Options& o, int width, int height, SessionFiles& files)
{
    driver::DriverOptions d;
    d.assetRoot = o.assets;
    d.width = width;
    d.height = height;
    d.seed = o.seed;
    d.traceOut = stdout;
    d.traceCopy = files.trace();
    d.traceCopyName = files.traceName();
    d.recorder = files.recorder();
    return d;
}

// The run's acquisition gate when a failure plan is given, else none; after the run, says how
// many acquisitions it counted and failed, on standard error.
class InjectedFailures {
public:
    explicit InjectedFailures(const Options& o)
    {
        if (o.failures.kind != engine::FailurePlan::Kind::None)
            m_gate.emplace(o.failures);
    }
    ~InjectedFailures()
    {
        if (m_gate)
            std::fprintf(stderr, "letterhunt: fault injection: %lld acquisitions, %lld failed\n",
                static_cast<long long>(m_gate->acquisitions()), static_cast<long long>(m_gate->failures()));
    }
    InjectedFailures(const InjectedFailures&) = delete;
    InjectedFailures& operator=(const InjectedFailures&) = delete;
    [[nodiscard]] engine::AcquisitionGate* gate() { return m_gate ? &*m_gate : nullptr; }

private:
    std::optional<engine::AcquisitionGate> m_gate;
};

// Whether standard input is a terminal. Under node the program's own view of its standard
// streams calls each a terminal, so node is asked.
bool inputIsTerminal()
{
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({
        return typeof process == 'object' && typeof require == 'function' && require('tty').isatty(0) ? 1 : 0;
    }) == 1;
#else
    return ::isatty(STDIN_FILENO) == 1;
#endif
}

// The most a script file may hold; the runner keeps standard input to it as well.
constexpr std::uintmax_t maxScriptBytes = std::uintmax_t(16) << 20;

// Runs the script file (or standard input for "-") on the driver. Only a regular file is read:
// a folder reads as nothing, and a device may never end.
int runScriptFile(const std::string& script, driver::Driver& host)
{
    if (script == "-") {
        // Typed at a terminal, the script would otherwise be awaited in silence.
        if (inputIsTerminal())
            std::fprintf(stderr,
                "letterhunt: reading a script from standard input, one command a line; "
                "end it with Ctrl-D\n");
        return driver::runScript(std::cin, "<stdin>", host);
    }
    std::string shown = engine::quoted(script, engine::shownPathLength);
    std::error_code error;
    auto status = std::filesystem::status(script, error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::fprintf(stderr, "letterhunt: the script %s is not a regular file\n", shown.c_str());
        return 1;
    }
    std::uintmax_t size = error ? 0 : std::filesystem::file_size(script, error);
    std::ifstream in(script, std::ios::binary);
    if (error || !in) {
        std::fprintf(stderr, "letterhunt: cannot read the script %s\n", shown.c_str());
        return 1;
    }
    if (size > maxScriptBytes) {
        std::fprintf(stderr, "letterhunt: the script %s is larger than 16 MiB\n", shown.c_str());
        return 1;
    }
    return driver::runScript(in, script, host);
}

// The session's files, or null once the one that cannot be opened is named on standard error.
std::unique_ptr<SessionFiles> openSessionFiles(const Options& o)
{
    engine::Result<std::unique_ptr<SessionFiles>> files = SessionFiles::open(o);
    if (files.ok())
        return std::move(files).value();
    std::fprintf(stderr, "letterhunt: %s\n", files.problem().c_str());
    return nullptr;
}

}

int runHeadless(const Options& o)
{
    std::unique_ptr<SessionFiles> files = openSessionFiles(o);
    if (!files)
        return 1;
    int status = 0;
    {
        InjectedFailures injected(o);
        driver::DriverOptions options = tracedOptions(o, o.width, o.height, *files);
        options.gate = injected.gate();
        driver::Driver host(options);
        status = runScriptFile(o.script, host);
    }
    bool written = files->finish();
    return status == 0 && !written ? 1 : status;
}

int runMonkey(const Options& o)
{
    return driver::runMonkey(
        { .assetRoot = o.assets, .events = o.monkeyEvents, .seed = o.seed, .failures = o.failures });
}

#if defined(LETTERHUNT_HAVE_SDL) && defined(__EMSCRIPTEN__)

namespace {

// Everything a game in a browser page needs, kept for as long as it plays.
struct BrowserRun {
    std::unique_ptr<desktop::Desktop> backEnd;
    driver::Trace trace { stdout };
    desktop::BrowserHost host;
    std::unique_ptr<desktop::RealTimeLoop> loop;
    std::uint64_t seed { 0 };
    // The page's word on the lifecycle before the game started, given to it as it starts.
    std::optional<desktop::Lifecycle> lifecycle;

    // The game itself: its engine and the title, on the back end started before.
    void startGame()
    {
        loop = std::make_unique<desktop::RealTimeLoop>(*backEnd, trace.services(), seed);
        trace.setClock([engine = &loop->engine()] { return engine->time(); });
        // The page says when the game goes to the background and back: SDL hears of a hidden tab
        // only through events read on the next frame, which a hidden tab does not get.
        loop->setLifecycleSource(desktop::LifecycleSource::Host);
        if (lifecycle)
            loop->setLifecycle(*lifecycle);
    }
};

// Real-time play in the page's canvas, every trace line on standard output (the browser's
// console), with its time from the engine's frames. The start is split in two browser tasks, so
// that the page stays responsive between them: main() starts the back end (SDL, the window and
// its renderer), and the first animation frame starts the game and its title; the title's first
// frame is drawn on the next.
int runBrowser(const Options& o)
{
    auto run = std::make_shared<BrowserRun>();
    run->backEnd = desktop::Desktop::start(
        desktop::Display::Window, desktop::Clock::Real, { o.assets, o.width, o.height });
    if (!run->backEnd)
        return 1;
    run->seed = o.seed;
    run->trace.setKeep(false);
    run->trace.forwardAudio(&run->backEnd->audio());
    run->trace.forwardHost(&run->host);
    desktop::playInBrowser({
        .pass =
            [run] {
                if (run->loop)
                    return run->loop->pass();
                run->startGame();
                return desktop::Pass::Continue;
            },
        .lifecycle =
            [run](desktop::Lifecycle state) {
                if (run->loop)
                    run->loop->setLifecycle(state);
                else
                    run->lifecycle = state;
            },
        .state = [run] { return run->loop ? shell::stateLine(run->loop->engine()) : std::string(); },
        .ended =
            [run] {
                // What the game says as it is taken down is stamped with its last time.
                run->trace.setClock([end = run->loop->engine().time()] { return end; });
                run->loop.reset();
                run->backEnd.reset();
                std::fflush(stdout);
            },
    });
    return 0;
}

}

#endif

#ifdef LETTERHUNT_HAVE_SDL

int runDesktop(const Options& o)
{
    desktop::Display display
        = o.mode == Mode::Offscreen ? desktop::Display::Offscreen : desktop::Display::Window;
#ifdef __EMSCRIPTEN__
    if (display == desktop::Display::Window && o.script.empty())
        return runBrowser(o);
#endif
    std::string script = o.script;
    bool scripted = display == desktop::Display::Offscreen || !script.empty();
    if (display == desktop::Display::Offscreen && script.empty())
        script.assign(1, '-'); // "-": standard input
    InjectedFailures injected(o);
    auto backEnd = desktop::Desktop::start(display, scripted ? desktop::Clock::Virtual : desktop::Clock::Real,
        { o.assets, o.width, o.height, injected.gate() });
    if (!backEnd)
        return 1;
    std::unique_ptr<SessionFiles> files = openSessionFiles(o);
    if (!files)
        return 1;
    if (!scripted) {
        int played = files->playRealTime(*backEnd, o.seed);
        bool written = files->finish();
        return played == 0 && !written ? 1 : played;
    }

    // A script in virtual time, drawn by the back end; a window shows the picture as it runs.
    if (display == desktop::Display::Window)
        backEnd->presentDrivenFrames();
    driver::DriverOptions options = tracedOptions(o, backEnd->width(), backEnd->height(), *files);
    options.assets = &backEnd->assets();
    options.renderer = &backEnd->renderer();
    options.fonts = &backEnd->fonts();
    options.audio = &backEnd->audio();
    options.screenshot = [d = backEnd.get()](const std::string& file) { return d->screenshot(file); };
    options.zoom = [d = backEnd.get()](double factor, double x, double y) { d->zoomView(factor, x, y); };
    options.pan = [d = backEnd.get()](double dx, double dy) { d->panView(dx, dy); };
    options.viewFromWindow = [d = backEnd.get()](engine::Vec2 p) { return d->viewFromWindow(p); };
    int status = 0;
    {
        driver::Driver host(options);
        status = runScriptFile(script, host);
    }
    bool written = files->finish();
    return status == 0 && !written ? 1 : status;
}

#else

int runDesktop(const Options&)
{
    std::fprintf(stderr,
        "letterhunt: the desktop front end is not built into this program; "
        "use --headless\n");
    return 1;
}

#endif

}
