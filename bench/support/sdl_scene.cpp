#include "bench/support/sdl_scene.h"

#include "bench/support/level_driver.h"
#include <SDL.h>
#include <cstdio>
#include <cstdlib>

namespace bench {

void startSdlOnce()
{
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

void OffscreenGame::drawFrame()
{
    renderer->render();
    target->present();
}

}
