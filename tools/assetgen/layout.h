// Where the hidden letters stand in each level (design units, origin bottom left, letter centred on
// its point), and the check that no two letters of a level cover each other more than those points
// force. The game keeps its own copy of these points in its level catalogue; the pack only needs
// them to size the letters and to keep the pictures busy where letters hide.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace assetgen {

struct Point {
    int x, y;
};

// The 26 letter points of a level 1..10, in letter order A..Z.
std::array<Point, 26> letterPoints(int level);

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
// their points leave room, and letters that reach past the canvas. Empty when all is well.
std::vector<std::string> letterOverlapProblems(const std::array<Size, 26>& sizes);

}
