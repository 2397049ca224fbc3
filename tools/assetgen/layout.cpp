/*
 * Checks the letter image sizes against every level's layout and returns one message per problem.
 * Each letter's box, centred on its point, is tested against the search area and then against the
 * letters after it, skipping pairs whose points are too close to part.
 */
#include "layout.h"

#include "content/letter_layout.h"
#include "content/screen_places.h"
#include <cmath>

namespace assetgen {

namespace {

// Points closer than this in both x and y (a few units apart, as X and Y, E and F in the first
// levels) leave the two boxes no way not to overlap.
constexpr float forcedPairDistance = 10;

// Both distances must be under the limit: offsets of 6 and 5 count as forced, 10 and 0 do not.
// sharePlace in hideouts.cpp uses the same 10.
bool forcedPair(content::Point a, content::Point b)
{
    return std::abs(a.x - b.x) < forcedPairDistance && std::abs(a.y - b.y) < forcedPairDistance;
}

}

std::vector<std::string> letterOverlapProblems(const LetterSizes& sizes)
{
    std::vector<std::string> problems;
    for (int level = 1; level <= content::levelCount; ++level) {
        const content::LetterLayout points = content::letterLayout(level);
        for (int a = 0; a < content::letterCount; ++a) {
            const double left = points[a].x - sizes[a].width / 2.0;
            const double right = points[a].x + sizes[a].width / 2.0;
            // Design y grows upward, so the bottom is the smaller value.
            const double bottom = points[a].y - sizes[a].height / 2.0;
            const double top = points[a].y + sizes[a].height / 2.0;
            if (left < 0 || right > 1024 || bottom < content::bottomStripTop || top > content::topStripBottom)
                problems.push_back("level " + std::to_string(level) + ": letter " + char('A' + a)
                    + " reaches out of the search area");
            // Starting after a reports each pair once.
            for (int b = a + 1; b < content::letterCount; ++b) {
                if (forcedPair(points[a], points[b]))
                    continue;
                const double dx = std::abs(points[a].x - points[b].x);
                const double dy = std::abs(points[a].y - points[b].y);
                // Boxes that only touch pass: widths 30 and 41 need dx of at least 35.5.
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
