// Starting the desktop back end for one run: SDL, the draw target, fonts, audio and the scene
// renderer; its services, screenshots and the window frame hook; the audio opened once the first
// frame is shown.
#include "platform/sdl/desktop.h"

#include "engine/acquisitions.h"
#include "engine/asset_location.h"
#include "platform/sdl/audio.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/marks.h"
#include "platform/sdl/note.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/target.h"
#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include "platform/sdl/browser_assets.h"
#endif
#include <algorithm>
#include <string>

namespace desktop {

// What the asset source finds wrong, as the back end's own lines on standard error.
class NoteSink final : public engine::LogSink {
public:
    void logLine(std::string_view line) override { note("%.*s", int(line.size()), line.data()); }
};

// SDL, started for the life of one run. Its companions are loaded and started when first
// needed: SDL2_ttf with the first font, SDL2_image with the first picture libpng cannot read,
// libmpg123 when the audio opens, after the first frame (see frameShown).
class Libraries {
public:
    explicit Libraries(Display display)
    {
        if (display == Display::Window)
            passOverWaylandWithoutItsFolder();
        Uint32 systems = display == Display::Window ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0;
        m_sdl = SDL_Init(systems) == 0;
        if (!m_sdl)
            note("cannot start SDL (%s)", SDL_GetError());
    }
    ~Libraries() { SDL_Quit(); }
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;
    [[nodiscard]] bool ok() const { return m_sdl; }

private:
    // With no XDG_RUNTIME_DIR, and no Wayland socket named by its full path, no Wayland display
    // can be reached, and SDL's attempt only makes the Wayland library print a line of its own
    // before ours says there is no display. SDL is asked to try every other video driver, in its
    // usual order, unless the environment names the driver already.
    static void passOverWaylandWithoutItsFolder()
    {
        const char* folder = SDL_getenv("XDG_RUNTIME_DIR");
        const char* socket = SDL_getenv("WAYLAND_DISPLAY");
        if ((folder && *folder) || (socket && *socket == '/') || SDL_getenv("SDL_VIDEODRIVER"))
            return;
        std::string others;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            const char* name = SDL_GetVideoDriver(i);
            if (!name || SDL_strcmp(name, "wayland") == 0)
                continue;
            others += others.empty() ? "" : ",";
            others += name;
        }
        if (!others.empty())
            SDL_SetHint(SDL_HINT_VIDEODRIVER, others.c_str());
    }

    bool m_sdl { false };
};

namespace {

constexpr int largestSide = 16384;

int clampSide(int value, const char* what)
{
    if (value >= 1 && value <= largestSide)
        return value;
    int fixed = std::clamp(value, 1, largestSide);
    note("a window %s of %d points cannot be made; using %d", what, value, fixed);
    return fixed;
}

}

std::unique_ptr<Desktop> Desktop::start(Display display, Clock clock, const DesktopOptions& options)
{
    std::unique_ptr<Desktop> d(new Desktop);
    d->m_options = options;
    d->m_options.width = clampSide(options.width, "width");
    d->m_options.height = clampSide(options.height, "height");
    if (display == Display::Offscreen) {
        // No display and no sound card needed: the software renderer draws into a surface without
        // SDL's video system, and sound goes to the dummy driver (unless the environment names one).
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    d->m_notes = std::make_unique<NoteSink>();
    d->m_assets = engine::openAssetLocation(d->m_options.assetRoot, d->m_notes.get());
#ifdef __EMSCRIPTEN__
    d->m_assets = withPageFetching(std::move(d->m_assets));
#endif
    if (options.gate)
        d->m_gatedAssets = std::make_unique<engine::GatedAssets>(*d->m_assets, *options.gate);
    d->m_libraries = std::make_unique<Libraries>(display);
    if (!d->m_libraries->ok())
        return nullptr;
    int width = d->m_options.width;
    int height = d->m_options.height;
    engine::Result<std::unique_ptr<DrawTarget>> target = display == Display::Window
        ? DrawTarget::window(width, height, clock == Clock::Virtual ? Pacing::Free : Pacing::Vsync)
        : DrawTarget::offscreen(width, height);
    if (!target.ok()) {
        note("%s", target.problem().c_str());
        return nullptr;
    }
    d->m_target = std::move(target).value();
    // Without a display SDL quietly falls back to an invisible window; real-time play there would
    // run unseen for ever. A driver chosen on purpose in the environment is respected.
    if (display == Display::Window && clock == Clock::Real && !SDL_getenv("SDL_VIDEODRIVER")) {
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
            note("no display to show a window on (SDL video driver \"%s\"); use --offscreen or --headless",
                driver);
            return nullptr;
        }
    }
    d->m_fonts = std::make_unique<Fonts>();
    d->m_fonts->setGate(options.gate);
    d->m_audio = std::make_unique<Audio>(d->assets());
    d->m_audio->setGate(options.gate);
    d->m_renderer = std::make_unique<SceneRenderer>(d->m_target->renderer(), *d->m_fonts);
    d->m_renderer->textures().setGate(options.gate);
    // Offscreen, nothing is presented but screenshots: a frame handed over by the engine is shown
    // as much as it will be.
    if (display == Display::Offscreen)
        d->m_renderer->setFrameHook([desktop = d.get()] { desktop->frameShown(); });
    return d;
}

void Desktop::frameShown()
{
    // The sound library and device are had only once the first frame is out, and the font
    // libraries start loading then, beside the game.
    m_audio->open();
    m_fonts->loadAhead();
}

Desktop::~Desktop() = default;

engine::AssetSource& Desktop::assets()
{
    if (m_gatedAssets)
        return *m_gatedAssets;
    return *m_assets;
}
engine::Renderer& Desktop::renderer()
{
    return *m_renderer;
}
engine::FontMetrics& Desktop::fonts()
{
    return *m_fonts;
}
engine::AudioSink& Desktop::audio()
{
    return *m_audio;
}

engine::Result<> Desktop::screenshot(const std::string& file)
{
    return screenshot(file, {});
}

engine::Result<> Desktop::screenshot(const std::string& file, std::span<const Mark> marks)
{
    m_renderer->render();
    if (!marks.empty())
        drawMarks(m_target->renderer(), m_renderer->viewport(), *m_fonts, marks);
    engine::Result<> saved = m_target->savePng(file);
    m_target->present();
    frameShown();
    return saved;
}

void Desktop::zoomView(double factor, double x, double y)
{
    engine::Size game = m_renderer->viewport().game;
    engine::Vec2 at { float(x * game.width / 1024.0), float((768.0 - y) * game.height / 768.0) };
    m_renderer->zoom().zoomTo(float(factor), at, game);
}

void Desktop::panView(double dx, double dy)
{
    engine::Size game = m_renderer->viewport().game;
    m_renderer->zoom().panBy({ float(dx * game.width / 1024.0), float(-dy * game.height / 768.0) }, game);
}

engine::Vec2 Desktop::viewFromWindow(engine::Vec2 windowPoint) const
{
    Viewport view = m_renderer->viewport();
    view.window = m_target->windowSize();
    return view.windowToView(windowPoint);
}

void Desktop::presentDrivenFrames()
{
    m_renderer->setFrameHook([this, last = Uint64(0)]() mutable {
        Uint64 now = SDL_GetTicks64();
        if (now - last < 16)
            return;
        last = now;
        SDL_PumpEvents();
        m_renderer->render();
        m_target->present();
        frameShown();
    });
}

}
