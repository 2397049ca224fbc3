// The game's sound effects and its two looping music pieces.
#pragma once

#include "pack_writer.h"

namespace assetgen {

// Writes "Button Tap.wav", "Correct_tap.wav", "Wrong_tap.wav" and "Level_Finish.mp3".
void writeEffects(PackWriter& pack);
// Writes the title music "BGM.mp3" and the level music "BGM_Level.mp3".
void writeMusic(PackWriter& pack);

}
