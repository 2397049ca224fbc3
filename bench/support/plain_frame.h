// The running scene's frame drawn the plainest way SDL allows: one copy per image, with the back
// end's own renderer, textures and places, the textures made by SDL2_image and SDL2_ttf, linked;
// opaque pictures copied unblended, as the back end copies them.
// Kept apart from sdl_scene.h so that the start-up probe links neither.
#pragma once

#include "bench/support/sdl_scene.h"
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// One image of a frame as SDL draws it: a texture, its pixel rectangle and its alpha and tint.
struct PlainCopy {
    std::string source; // the PNG file, or the label text for a label
    SDL_Texture* texture { nullptr };
    float x { 0 }, y { 0 }, w { 0 }, h { 0 };
    int flip { 0 }; // SDL_RendererFlip bits
    bool opaque { false }; // a picture without an alpha channel, copied unblended unless faded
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
