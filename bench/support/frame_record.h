// What each frame of a session draws, written by one process and replayed by another: the
// pictures by file (labels as PNG files of their white pixels), then per frame every copy with
// its pixel rectangle, flips, alpha and tint, and every particle system's particles as squares in
// pixels. Files: "pictures.txt" (one path a line, a copy's picture is its line number) and
// "frames.bin" (the frames, in this header's structs, native byte order).
#pragma once

#include <cstdint>

namespace bench {

// The session's window: the game's own default size.
inline constexpr int sessionWidth = 1024, sessionHeight = 768;

struct RecordedFrame {
    std::uint32_t copies; // RecordedCopy entries follow
    std::uint32_t systems; // then this many particle systems
};

struct RecordedCopy {
    std::uint32_t picture;
    float x, y, w, h;
    std::uint8_t flip; // SDL_RendererFlip bits
    std::uint8_t alpha, r, g, b;
};

struct RecordedSystem {
    std::uint32_t picture;
    std::uint32_t blend; // an SDL_BlendMode
    std::uint32_t particles; // RecordedParticle entries follow
};

struct RecordedParticle {
    float x, y; // the centre, in pixels
    float half; // half the side, in pixels
    float radians; // clockwise on screen
    std::uint8_t r, g, b, a;
};

}
