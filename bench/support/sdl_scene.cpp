/*
 * Sets up the game on the desktop back end for benchmarks and draws its frames on request. The
 * constructor starts SDL, makes the target, then the scene renderer on that target, then the
 * driver that uses the renderer, and starts the game; each step needs the one before. Drawing
 * leaves the driver alone, so repeated frames show the same moment until the caller steps the
 * host.
 */
#include "bench/support/sdl_scene.h"

#include "bench/support/level_driver.h"
#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

void startSdlOnce()
{
    // The static runs this block once, however many games are made. The 0 passed to SDL_setenv
    // keeps an audio driver already chosen in the environment, and SDL_Init(0) starts no
    // subsystem, so a window asks for video separately.
    static bool started = [] {
        // As the desktop back end starts SDL.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        return SDL_Init(0) == 0;
    }();
    (void)started;
}

OffscreenGame::OffscreenGame(
    engine::AudioSink* audio, int width, int height, std::string assets, Surface surface)
{
    startSdlOnce();
    // The bench stops with the problem rather than draw into nothing.
    if (surface == Surface::Window && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench: no video (%s)\n", SDL_GetError());
        std::exit(1);
    }
    engine::Result<std::unique_ptr<desktop::DrawTarget>> made = surface == Surface::Window
        ? desktop::DrawTarget::window(width, height, desktop::Pacing::Free)
        : desktop::DrawTarget::offscreen(width, height);
    if (!made.ok()) {
        std::fprintf(stderr, "bench: %s\n", made.problem().c_str());
        std::exit(1);
    }
    target = std::move(made).value();
    renderer = std::make_unique<desktop::SceneRenderer>(target->renderer(), fonts);
    driver::DriverOptions options;
    options.assetRoot = assets.empty() ? assetRoot() : std::move(assets);
    options.width = width;
    options.height = height;
    options.renderer = renderer.get();
    options.fonts = &fonts;
    options.audio = audio;
    host = std::make_unique<driver::Driver>(options);
    host->trace().setKeep(false);
    host->start();
}

// Pixel corners p0 (300, 668) and p1 (200, 618) give x 200, y 618, 100 wide and 50 high, flipped
// horizontally only.
PixelPlace placeOnPixels(const desktop::Viewport& view, const DrawItem& item)
{
    engine::Vec2 p0 = view.toPixels({ item.x0, item.y0 });
    engine::Vec2 p1 = view.toPixels({ item.x1, item.y1 });
    PixelPlace place;
    if (p1.x < p0.x) {
        std::swap(p0.x, p1.x);
        place.flip |= SDL_FLIP_HORIZONTAL;
    }
    // Scene y grows upwards, window y downwards: an upright item has p1 above p0.
    if (p1.y > p0.y)
        place.flip |= SDL_FLIP_VERTICAL;
    else
        std::swap(p0.y, p1.y);
    place.x = p0.x;
    place.y = p0.y;
    place.w = p1.x - p0.x;
    place.h = p1.y - p0.y;
    return place;
}

void OffscreenGame::drawFrame()
{
    renderer->render();
    target->present();
}

}
