#include "layout.h"

#include <algorithm>
#include <cstdlib>

namespace assetgen {

namespace {

// Levels 1 to 4.
constexpr std::array<Point, 26> firstLayout { { { 975, 353 }, { 23, 288 }, { 487, 371 }, { 771, 659 },
    { 714, 245 }, { 708, 249 }, { 908, 356 }, { 281, 330 }, { 289, 442 }, { 42, 421 }, { 896, 421 },
    { 922, 421 }, { 851, 421 }, { 123, 490 }, { 692, 504 }, { 351, 457 }, { 646, 650 }, { 68, 628 },
    { 624, 502 }, { 248, 547 }, { 661, 354 }, { 576, 271 }, { 370, 654 }, { 529, 535 }, { 530, 532 },
    { 754, 451 } } };

// Pairs whose points are so close (a few units apart) that their boxes cannot help overlapping.
bool forcedPair(int level, int a, int b)
{
    auto is
        = [&](char p, char q) { return (a == p - 'A' && b == q - 'A') || (a == q - 'A' && b == p - 'A'); };
    return level <= 4 && (is('X', 'Y') || is('E', 'F'));
}

}

std::array<Point, 26> letterPoints(int level)
{
    std::array<Point, 26> points = firstLayout;
    if (level >= 5) {
        points['E' - 'A'] = { 115, 220 };
        points['K' - 'A'] = { 230, 286 };
        points['M' - 'A'] = { 160, 339 };
        points['X' - 'A'] = { 400, level == 5 ? 650 : 600 };
    }
    return points;
}

std::vector<std::string> letterOverlapProblems(const std::array<Size, 26>& sizes)
{
    std::vector<std::string> problems;
    for (int level = 1; level <= 10; ++level) {
        const auto points = letterPoints(level);
        for (int a = 0; a < 26; ++a) {
            const double left = points[a].x - sizes[a].width / 2.0;
            const double right = points[a].x + sizes[a].width / 2.0;
            const double bottom = points[a].y - sizes[a].height / 2.0;
            const double top = points[a].y + sizes[a].height / 2.0;
            if (left < 0 || right > 1024 || bottom < 144 || top > 714)
                problems.push_back("level " + std::to_string(level) + ": letter " + char('A' + a)
                    + " reaches out of the search area");
            for (int b = a + 1; b < 26; ++b) {
                if (forcedPair(level, a, b))
                    continue;
                const double dx = std::abs(points[a].x - points[b].x);
                const double dy = std::abs(points[a].y - points[b].y);
                const bool overlapX = dx < (sizes[a].width + sizes[b].width) / 2.0;
                const bool overlapY = dy < (sizes[a].height + sizes[b].height) / 2.0;
                if (overlapX && overlapY)
                    problems.push_back("level " + std::to_string(level) + ": letters " + char('A' + a)
                        + " and " + char('A' + b) + " overlap");
            }
        }
    }
    return problems;
}

}
