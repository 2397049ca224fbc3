#include "hideouts.h"

#include "content/letter_layout.h"
#include "letters.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The farthest a hiding place reaches past its letter's box on any side.
constexpr double fullReach = 12;
// Room kept clear between a hiding place and a neighbour's box.
constexpr double clearance = 2;
// Objects painted in each picture that hide no letter.
constexpr std::size_t decoyCount = 7;

// The style of each level's hiding places, in level order.
constexpr PropStyle levelStyles[10]
    = { PropStyle::Cushion, PropStyle::Bush, PropStyle::Towel, PropStyle::Crate, PropStyle::LeafPile,
          PropStyle::Jar, PropStyle::Poster, PropStyle::Block, PropStyle::Lantern, PropStyle::PaintCan };

// Letters whose points nearly coincide share one hiding place (layout.cpp says which may).
bool sharePlace(content::Point a, content::Point b)
{
    return std::abs(a.x - b.x) < 10 && std::abs(a.y - b.y) < 10;
}

// Holds `a`'s reach short of `b`'s box on the side where the gap between them is widest, so a
// hiding place never covers a neighbour's letter.
void keepClearOf(Hideout& a, const Hideout& b)
{
    const double gapRight = b.left - (a.left + a.width), gapLeft = a.left - (b.left + b.width);
    const double gapDown = b.top - (a.top + a.height), gapUp = a.top - (b.top + b.height);
    const double gapX = std::max(gapRight, gapLeft), gapY = std::max(gapDown, gapUp);
    if (gapX >= fullReach + clearance || gapY >= fullReach + clearance)
        return;
    const auto hold
        = [](double& reach, double gap) { reach = std::min(reach, std::max(0.0, gap - clearance)); };
    if (gapX >= gapY) {
        if (gapRight >= gapLeft)
            hold(a.reachRight, gapRight);
        else
            hold(a.reachLeft, gapLeft);
    } else {
        if (gapDown >= gapUp)
            hold(a.reachDown, gapDown);
        else
            hold(a.reachUp, gapUp);
    }
}

}

std::vector<Spot> letterSpots(int letter, double width, double height)
{
    Random random(500 + static_cast<std::uint64_t>(letter));
    const double margin = fullReach + 4;
    const double area = (width + 2 * margin) * (height + 2 * margin);
    std::vector<Spot> spots;
    for (int i = 0, n = static_cast<int>(area / 45); i < n; ++i) {
        const double x = random.uniform(-margin, width + margin);
        const double y = random.uniform(-margin, height + margin);
        spots.push_back({ x, y, random.uniform(2.5, 6.5), random.uniform(-0.22, 0.22) });
    }
    return spots;
}

void paintSpots(cairo_t* cr, const std::vector<Spot>& spots, double dx, double dy, Colour colour, double lift)
{
    cairo_save(cr);
    cairo_clip(cr);
    for (const Spot& spot : spots) {
        circle(cr, spot.x + dx, spot.y + dy, spot.radius);
        fillWith(cr, shade(shade(colour, spot.shade), lift));
    }
    cairo_restore(cr);
}

void weave(cairo_t* cr, double x0, double y0, double x1, double y1, double phase, Colour colour)
{
    cairo_save(cr);
    cairo_clip(cr);
    const double h = y1 - y0;
    const double start = std::floor((x0 - y1 - phase) / weavePitch) * weavePitch + phase;
    for (double d = start; d < x1 - y0; d += weavePitch) {
        // The line x - y = d across the rows y0..y1.
        cairo_move_to(cr, d + y0, y0);
        cairo_line_to(cr, d + y0 + h, y1);
    }
    setColour(cr, colour);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

std::vector<Hideout> hideouts(int level, const std::array<Size, 26>& sizes)
{
    const content::LetterLayout points = content::letterLayout(level);
    std::vector<Hideout> places;
    for (int i = 0; i < 26; ++i) {
        const double w = sizes[i].width, h = sizes[i].height;
        // The letter's top-left pixel, as the measure and a centred sprite place it.
        const double left = std::floor(pictureX(points[i].x) - w / 2);
        const double top = std::floor(pictureY(points[i].y) - h / 2);
        places.push_back({ i, left, top, w, h, fullReach, fullReach, fullReach, fullReach });
    }
    for (int a = 0; a < 26; ++a)
        for (int b = 0; b < 26; ++b)
            if (a != b && !sharePlace(points[a], points[b]))
                keepClearOf(places[a], places[b]);
    return places;
}

namespace {

std::vector<Hideout> decoys(const std::vector<Hideout>& places, Random& random)
{
    // Free places in the search area (the picture rows of design 160..700), clear of every
    // hiding place with room to spare.
    const auto clear = [&](const Hideout& d) {
        for (const Hideout& p : places) {
            const bool apartX = d.left - d.reachLeft > p.left + p.width + p.reachRight + 6
                || p.left - p.reachLeft > d.left + d.width + d.reachRight + 6;
            const bool apartY = d.top - d.reachUp > p.top + p.height + p.reachDown + 6
                || p.top - p.reachUp > d.top + d.height + d.reachDown + 6;
            if (!apartX && !apartY)
                return false;
        }
        return true;
    };
    std::vector<Hideout> made;
    for (int attempt = 0; attempt < 400 && made.size() < decoyCount; ++attempt) {
        const int letter = random.range(0, 25);
        const double w = random.uniform(30, 56), h = random.uniform(44, 58);
        Hideout d { letter, std::round(random.uniform(30, 994 - w)),
            std::round(random.uniform(pictureY(700), pictureY(160) - h)), w, h, fullReach, fullReach,
            fullReach, fullReach };
        if (clear(d) && std::all_of(made.begin(), made.end(), [&](const Hideout& m) {
                return std::abs(m.left - d.left) > 90 || std::abs(m.top - d.top) > 90;
            }))
            made.push_back(d);
    }
    return made;
}

}

void paintHideouts(cairo_t* cr, int level, const std::array<Size, 26>& sizes, Random& random)
{
    const PropStyle style = levelStyles[level - 1];
    std::vector<Hideout> places = hideouts(level, sizes);
    // A few objects of the same kind hide nothing, so an object alone does not give a letter away.
    const std::vector<Hideout> empty = decoys(places, random);
    places.insert(places.end(), empty.begin(), empty.end());
    for (const Hideout& place : places)
        paintPropShadow(cr, style, place);
    for (const Hideout& place : places)
        paintProp(cr, style, place, hidingColour(place.letter), random);
}

}
