// The hidden letters in the pictures: where a design point lands in a level picture, and the check
// that no two letters of a level cover each other more than their points force. The points are the
// game's own letter layouts (content/letter_layout.h: design units, origin bottom left, each letter
// centred on its point); the pack needs them to size the letters.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace assetgen {

// Where a design point lands in a level picture (pixels, origin top left). The picture is centred
// at (511, 409) on the 1024 x 768 canvas.
inline double pictureX(double designX)
{
    return designX + 1.0;
}
inline double pictureY(double designY)
{
    return 793.0 - designY;
}

struct Size {
    int width, height;
};

// Problems found with the letter sizes: pairs of letters of a level whose boxes overlap although
// their points leave room, and letters that reach past the canvas or into the strips where no
// letter is searched. Empty when all is well.
std::vector<std::string> letterOverlapProblems(const std::array<Size, 26>& sizes);

}
