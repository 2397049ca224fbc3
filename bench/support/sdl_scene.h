// A level on the desktop back end's offscreen target, and the same frame drawn the plainest way
// SDL allows: one copy per image, with the back end's own renderer, textures and places.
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

// SDL, SDL2_image and SDL2_ttf started once for the whole process, as the desktop back end does.
void startSdlOnce();

// The game on the driver, drawn by the desktop back end into an offscreen surface.
struct OffscreenGame {
    // `audio` (optional) gets the audio requests after the trace, as a real device would;
    // `assets` is a folder or a zip archive (empty: the default pack's folder).
    explicit OffscreenGame(
        engine::AudioSink* audio = nullptr, int width = 1024, int height = 768, std::string assets = {});
    std::unique_ptr<desktop::DrawTarget> target;
    desktop::Fonts fonts;
    std::unique_ptr<desktop::SceneRenderer> renderer;
    std::unique_ptr<driver::Driver> host;
    // One frame of the running scene, drawn and flushed.
    void drawFrame();
};

// One image of a frame as SDL draws it: a texture, its pixel rectangle and its alpha and tint.
struct PlainCopy {
    std::string source; // the PNG file, or the label text for a label
    SDL_Texture* texture { nullptr };
    float x { 0 }, y { 0 }, w { 0 }, h { 0 };
    int flip { 0 }; // SDL_RendererFlip bits
    std::uint8_t alpha { 255 };
    std::uint8_t r { 255 }, g { 255 }, b { 255 };
};

// The running scene's draw list turned into plain copies, with textures of our own made the way
// the back end makes them (SDL2_image, SDL2_ttf). Particle systems are left out.
class PlainFrame {
public:
    PlainFrame(OffscreenGame& game);
    void draw(SDL_Renderer* renderer) const;
    [[nodiscard]] const std::vector<PlainCopy>& copies() const { return m_copies; }
    // Writes each label's pixels as a PNG into `folder` and returns the file for copy i ("" for images).
    [[nodiscard]] std::vector<std::string> saveLabels(const std::string& folder) const;

private:
    std::vector<PlainCopy> m_copies;
    std::vector<desktop::TexturePtr> m_owned;
    std::vector<desktop::SurfacePtr> m_labelPixels; // null for images
};

}
