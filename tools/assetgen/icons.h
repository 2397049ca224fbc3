// Simple vector pictograms drawn on the game's buttons (play, home, pause, sound, hint and so on).
#pragma once

#include "draw.h"

namespace assetgen {

enum class Icon {
    Play,
    Home,
    Pause,
    SoundOn,
    SoundOff,
    Hint,
    Restart,
    Next,
    Back,
    Share,
    Bird,
    LetterF,
    More
};

// Draws the pictogram centred on (cx, cy), fitting a square of side `size`, in `ink` with a soft
// dark edge so it reads on any button colour.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Colour ink);

// The button colours of the game, one per role, so every screen uses the same set.
namespace palette {
inline const Colour green = hex(0x4caf50);
inline const Colour orange = hex(0xf39a2b);
inline const Colour blue = hex(0x2f8fdc);
inline const Colour purple = hex(0x8a5cc9);
inline const Colour red = hex(0xe2553f);
inline const Colour teal = hex(0x1fa89a);
inline const Colour cream = hex(0xfff4dc);
inline const Colour wood = hex(0x9c6232);
inline const Colour ink = hex(0x4a2a12);
inline const Colour facebook = hex(0x3b5bb5);
inline const Colour twitter = hex(0x35a9ee);
}

}
