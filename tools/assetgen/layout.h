// The hidden letters in the pictures: where a design point lands in a level picture, and the check
// that no two letters of a level cover each other more than their points force. The points are the
// game's own letter layouts (content/letter_layout.h: design units, origin bottom left, each letter
// centred on its point); the pack needs them to size the letters.
#pragma once

#include "content/counts.h"
#include "content/screen_places.h"
#include <array>
#include <string>
#include <vector>

namespace assetgen {

// Where a design point lands in a level picture (pixels, origin top left): the picture is drawn
// at scale 1 centred on content's level picture centre, its rows running down from the top.
inline double pictureX(double designX)
{
    return designX - (content::levelPictureCentre.x - content::levelPictureWidth / 2.0);
}
inline double pictureY(double designY)
{
    return content::levelPictureCentre.y + content::levelPictureHeight / 2.0 - designY;
}

struct Size {
    int width, height;
};
// The size of each hidden letter's image, by letter index A..Z.
using LetterSizes = std::array<Size, content::letterCount>;

// Problems found with the letter sizes: pairs of letters of a level whose boxes overlap although
// their points leave room, and letters that reach past the canvas or into the strips where no
// letter is searched. Empty when all is well.
std::vector<std::string> letterOverlapProblems(const LetterSizes& sizes);

}
