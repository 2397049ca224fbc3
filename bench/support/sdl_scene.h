// A level on the desktop back end's offscreen target, started as the program starts it: SDL
// alone, its companion libraries loaded by the back end on first use (plain_frame.h has the
// same frame drawn the plainest way SDL allows, with SDL2_image and SDL2_ttf linked).
#pragma once

#include "bench/support/draw_list.h"
#include "driver/driver.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_owned.h"
#include "platform/sdl/target.h"
#include <memory>
#include <string>
#include <vector>

namespace bench {

// Where a draw item lands on the window, in pixels, as SDL copies it: its rectangle with a
// positive size and the flips that stand for the reversed corners.
struct PixelPlace {
    float x { 0 }, y { 0 }, w { 0 }, h { 0 };
    int flip { 0 }; // SDL_RendererFlip bits
};
[[nodiscard]] PixelPlace placeOnPixels(const desktop::Viewport& view, const DrawItem& item);

// SDL started once for the whole process, as the desktop back end does.
void startSdlOnce();

// Where the game draws: an offscreen surface (SDL's software renderer), or a window with the
// renderer the program picks for one (on a display without a GPU, OpenGL through Mesa), unpaced.
enum class Surface { Offscreen, Window };

// The game on the driver, drawn by the desktop back end into an offscreen surface (or a window).
struct OffscreenGame {
    // `audio` (optional) gets the audio requests after the trace, as a real device would;
    // `assets` is a folder or a zip archive (empty: the default pack's folder). Exits with the
    // problem when the surface cannot be made.
    explicit OffscreenGame(engine::AudioSink* audio = nullptr, int width = 1024, int height = 768,
        std::string assets = {}, Surface surface = Surface::Offscreen);
    std::unique_ptr<desktop::DrawTarget> target;
    desktop::Fonts fonts;
    std::unique_ptr<desktop::SceneRenderer> renderer;
    std::unique_ptr<driver::Driver> host;
    // One frame of the running scene, drawn and flushed.
    void drawFrame();
};

}
