// The camouflage table of a whole pack: the Delta E of every letter in every level that shows it,
// at the 1024 x 768 design size with each letter centred on its placement at scale 1, and the
// figures the default art is held to.
#pragma once

#include "audit/delta_e.h"
#include "content/counts.h"

#include <array>
#include <string>
#include <vector>

namespace audit {

// Delta E by level (0..9) and letter index (A..Z); a placement with no counted pixel is 0.
using Table = std::array<std::array<double, content::letterCount>, content::levelCount>;

// The pictures in level order and the letters A..Z, already decoded.
Table camouflageTable(const std::array<PixelView, content::levelCount>& pictures,
    const std::array<PixelView, content::letterCount>& letters);

// Where the centre of the letter placed at design point (x, y) lands in a level picture, in
// pixels from the top left: the picture is centred at design (511, 409), origin bottom left.
double pictureColumn(double designX);
double pictureRow(double designY);

struct Summary {
    double median = 0, min = 0, max = 0;
    int under4 = 0, over30 = 0, count = 0;
};
Summary summarise(const Table& table);

// The goals: median from 8 to 18, none under 4, none over 30. Each one missed, said in a line.
std::vector<std::string> missedGoals(const Summary& summary);

// The table as text: a row per letter with its ten levels, then a row of level means and the summary.
std::string formatTable(const Table& table, const Summary& summary);

}
