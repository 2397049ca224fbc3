/*
 * Places letters on decoded level pictures, measures how much each stands out, and turns the
 * figures into a summary, a list of missed goals and a text table. camouflageTable works out each
 * level's letter places and open area and hands them to measureLevel, which fills one Measure per
 * letter. summarise reduces that table to counts and medians, and both missedGoals and formatTable
 * take its result, so it has to run before them. Nothing is kept between calls, and the level
 * number serves as seed.
 */
#include "audit/camouflage_table.h"

#include "content/letter_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace audit {

namespace {

// Takes its own copy, so sorting leaves the caller's list in order. An even count averages the two
// middle values: 1, 2, 4, 9 gives 3. An empty list gives 0, which a caller cannot tell from a real
// median of 0.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A letter that no pixel shows has no contrast at all.
double contrastOf(const Measure& m)
{
    return m.letterContrast.value_or(0.0);
}

}

PixelPlace screenPlace(content::Point p, int w, int h)
{
    // Design y runs up and pixel y runs down, so the image's top edge, p.y + h / 2, is taken from
    // the design height. A 1024 x 768 picture centred on (511, 409) lands at left -1, top -25.
    return { static_cast<int>(std::trunc(p.x - w / 2.0)),
        static_cast<int>(std::trunc(designHeight - (p.y + h / 2.0))) };
}

PixelPlace letterPlace(content::Point p, int w, int h, int pictureWidth, int pictureHeight)
{
    // Both corners are cut to whole pixels before the subtraction, and cutting the difference
    // instead could be a pixel out. A 51 wide letter at x 25 starts at -0.5, cut to 0, and a
    // picture at -1 makes that column 1, while the uncut difference of 0.5 would give 0.
    const PixelPlace letter = screenPlace(p, w, h);
    const PixelPlace picture = screenPlace(pictureCentre, pictureWidth, pictureHeight);
    return { letter.left - picture.left, letter.top - picture.top };
}

PixelBox seenPart(PixelView frame, int pictureWidth, int pictureHeight)
{
    const PixelBox whole { 0, 0, pictureWidth, pictureHeight };
    // The size check has to come before the first pixel is read, since the lambda below indexes
    // the frame without a check of its own.
    if (frame.width <= 0 || frame.height <= 0
        || frame.rgba.size() < std::size_t(frame.width) * std::size_t(frame.height) * 4)
        return whole;
    const auto open
        = [&](int x, int y) { return frame.rgba[(std::size_t(y) * frame.width + x) * 4 + 3] < 128; };
    const int midX = frame.width / 2, midY = frame.height / 2;
    if (!open(midX, midY))
        return whole;
    // Walks outwards from the middle pixel along the middle row and the middle column only,
    // stopping at the first pixel that is not open. The corners of the resulting box are not
    // looked at, so the box describes the opening only when that is a rectangle.
    int x0 = midX, x1 = midX, y0 = midY, y1 = midY;
    while (x0 > 0 && open(x0 - 1, midY))
        --x0;
    while (x1 + 1 < frame.width && open(x1 + 1, midY))
        ++x1;
    while (y0 > 0 && open(midX, y0 - 1))
        --y0;
    while (y1 + 1 < frame.height && open(midX, y1 + 1))
        ++y1;
    // Frame pixels to design-window pixels (the frame is stretched over the window), then to the
    // picture's own pixels.
    const double sx = 1024.0 / frame.width, sy = double(designHeight) / frame.height;
    const PixelPlace picture = screenPlace(pictureCentre, pictureWidth, pictureHeight);
    // Near edges round up and far edges round down, so a pixel the frame covers in part is left
    // out. With a 512 wide frame open from column 50 to 460 and the picture at -1, left is 100 + 1
    // = 101 and right is 461 * 2 + 1 = 923. The + 1 on x1 and y1 turns the last open pixel into an
    // exclusive edge.
    const int left = int(std::ceil(x0 * sx)) - picture.left, top = int(std::ceil(y0 * sy)) - picture.top;
    const int right = int(std::floor((x1 + 1) * sx)) - picture.left;
    const int bottom = int(std::floor((y1 + 1) * sy)) - picture.top;
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(right, pictureWidth), b = std::min(bottom, pictureHeight);
    if (r <= l || b <= t)
        return whole;
    return { l, t, r - l, b - t };
}

LevelMeasures measureLevel(PixelView picture, std::span<const PixelView> letters,
    std::span<const PixelPlace> places, PixelBox seenArea, std::uint64_t seed)
{
    LevelMeasures out {};
    std::vector<std::uint8_t> seen(picture.rgba.begin(), picture.rgba.end());
    std::vector<PixelBox> boxes;
    // The contrast is taken against the untouched picture while the letters pile up in the copy,
    // so a neighbour drawn earlier does not change it. The loop stops at the shortest of the three
    // lists, and later entries of the result keep their empty defaults.
    for (std::size_t i = 0; i < letters.size() && i < places.size() && i < out.size(); ++i) {
        out[i].letterContrast = letterContrast(picture, letters[i], places[i]);
        drawLetter(seen, picture.width, picture.height, letters[i], places[i]);
        boxes.push_back({ places[i].left, places[i].top, letters[i].width, letters[i].height });
    }
    // The place measures see only what the frame leaves open: the picture is cut to that part,
    // and the boxes move with it.
    const int left = std::clamp(seenArea.left, 0, picture.width),
              top = std::clamp(seenArea.top, 0, picture.height);
    // Left and top are clamped first and the size then to what remains, so the row copy below
    // cannot read past the picture even when the area hangs over its edge.
    const int width = std::clamp(seenArea.width, 0, picture.width - left);
    const int height = std::clamp(seenArea.height, 0, picture.height - top);
    std::vector<std::uint8_t> open(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        std::copy_n(seen.begin() + std::ptrdiff_t((std::size_t(top + y) * picture.width + left) * 4),
            std::size_t(width) * 4, open.begin() + std::ptrdiff_t(std::size_t(y) * width * 4));
    for (PixelBox& box : boxes) {
        // A box partly outside the open area may now start at a negative coordinate. All boxes
        // move before any is ranked, because each ranking is given the whole list.
        box.left -= left;
        box.top -= top;
    }
    const LabSums sums({ width, height, open });
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        out[i].placeContrast = placeContrast(sums, boxes[i]);
        // The multiplier keeps the seeds of different levels apart: with level * 1 + i, level 1's
        // letter 1 and level 2's letter 0 would share one. The same seed and letter give the same
        // number on each run.
        const PlaceRank rank = placePercentile(sums, boxes[i], boxes, seed * 0x100000001B3ull + i);
        out[i].percentile = rank.percentile;
        out[i].places = rank.places;
    }
    return out;
}

Table camouflageTable(const std::array<PixelView, content::levelCount>& pictures,
    const std::array<PixelView, content::letterCount>& letters, PixelView frame)
{
    Table table {};
    for (int level = 1; level <= content::levelCount; ++level) {
        const content::LetterLayout layout = content::letterLayout(level);
        const PixelView& picture = pictures[static_cast<std::size_t>(level - 1)];
        std::array<PixelPlace, content::letterCount> places {};
        for (std::size_t i = 0; i < layout.size(); ++i)
            places[i]
                = letterPlace(layout[i], letters[i].width, letters[i].height, picture.width, picture.height);
        // Levels count from 1 and the table from 0. The open area is worked out again for each
        // level because it depends on that picture's size.
        table[static_cast<std::size_t>(level - 1)] = measureLevel(
            picture, letters, places, seenPart(frame, picture.width, picture.height), std::uint64_t(level));
    }
    return table;
}

Summary summarise(const Table& table)
{
    std::vector<double> contrasts, percentiles;
    Summary s;
    for (const LevelMeasures& level : table) {
        for (const Measure& m : level) {
            ++s.count;
            contrasts.push_back(contrastOf(m));
            // A letter with no visible pixel enters as contrast 0, so it counts as under 4 and
            // pulls the minimum and the median down.
            s.under4 += contrastOf(m) < 4 ? 1 : 0;
            // An unranked letter stays out of the percentile median and out of fewPlaces, so the
            // two counts do not overlap. Its contrast has already been counted above.
            if (!m.percentile) {
                ++s.unranked;
                continue;
            }
            percentiles.push_back(*m.percentile);
            s.over90 += *m.percentile > 0.9 ? 1 : 0;
            s.fewPlaces += m.places < randomPlaces ? 1 : 0;
        }
    }
    s.percentileMedian = median(percentiles);
    s.contrastMedian = median(contrasts);
    if (!contrasts.empty()) {
        s.contrastMin = *std::min_element(contrasts.begin(), contrasts.end());
        s.contrastMax = *std::max_element(contrasts.begin(), contrasts.end());
    }
    return s;
}

std::vector<std::string> missedGoals(const Summary& s)
{
    std::vector<std::string> missed;
    char line[200];
    // The line buffer is reused, so each message is copied into its own string before the next one
    // overwrites it.
    auto say = [&](auto... args) {
        std::snprintf(line, sizeof line, args...);
        missed.emplace_back(line);
    };
    // The limits themselves pass: a median of exactly 0.55 is no miss. If nothing could be ranked
    // the median is 0 and passes too, and the unranked check below is what reports that case.
    if (s.percentileMedian > 0.55)
        say("the median place percentile is %.2f, above 0.55", s.percentileMedian);
    if (s.over90 > 26)
        say("%d placements have a place percentile above 0.90, more than 26", s.over90);
    if (s.unranked > 0)
        say("%d placements have no clear random place to be ranked against", s.unranked);
    if (s.under4 > 0)
        say("%d placements have a letter contrast under 4 (lowest %.1f)", s.under4, s.contrastMin);
    if (s.contrastMedian < 6 || s.contrastMedian > 18)
        say("the median letter contrast is %.1f, outside 6..18", s.contrastMedian);
    return missed;
}

std::string formatTable(const Table& table, const Summary& summary)
{
    std::string out;
    char cell[200];
    // Appends one table for the measure that `value` picks. Each cell is seven characters wide: a
    // space, a five-character number and a star or space, the same as the level headings and the
    // dash for a missing value. A format of another width would break the columns.
    auto grid = [&](const char* title, const std::function<std::optional<double>(const Measure&)>& value,
                    const char* format, const std::function<bool(double)>& marked) {
        out += title;
        out += "\nletter";
        for (int level = 1; level <= content::levelCount; ++level) {
            std::snprintf(cell, sizeof cell, " %6s", ("L" + std::to_string(level)).c_str());
            out += cell;
        }
        out += "  median\n";
        auto put = [&](std::optional<double> v) {
            if (!v) {
                out += "      -";
                return;
            }
            std::snprintf(cell, sizeof cell, format, *v);
            out += " " + std::string(cell) + (marked(*v) ? "*" : " ");
        };
        for (std::size_t i = 0; i < content::letterCount; ++i) {
            std::snprintf(cell, sizeof cell, "%-6c", char('A' + i));
            out += cell;
            std::vector<double> row;
            for (const LevelMeasures& level : table) {
                put(value(level[i]));
                if (auto v = value(level[i]))
                    row.push_back(*v);
            }
            out += " ";
            // Medians go through the same cell writer, so they are starred by the same test as
            // single values. Missing values are left out of them rather than counted as 0.
            put(median(row));
            out += "\n";
        }
        out += "median";
        for (const LevelMeasures& level : table) {
            std::vector<double> column;
            for (const Measure& m : level)
                if (auto v = value(m))
                    column.push_back(*v);
            put(median(column));
        }
        out += "\n\n";
    };
    grid(
        "letter contrast (mean Delta E over the letter's pixels; * under 4)",
        [](const Measure& m) { return std::optional<double>(contrastOf(m)); }, "%5.1f",
        [](double v) { return v < 4; });
    grid(
        "place percentile (0.5 as plain as a random spot, 1.0 the most conspicuous; * above 0.90)",
        [](const Measure& m) { return m.percentile; }, "%5.2f", [](double v) { return v > 0.9; });
    std::snprintf(cell, sizeof cell,
        "%d placements: place percentile median %.2f, %d above 0.90; letter contrast median %.1f, min %.1f, "
        "max %.1f, %d under 4\n",
        summary.count, summary.percentileMedian, summary.over90, summary.contrastMedian, summary.contrastMin,
        summary.contrastMax, summary.under4);
    out += cell;
    if (summary.fewPlaces > 0 || summary.unranked > 0) {
        std::snprintf(cell, sizeof cell,
            "%d placements ranked among fewer than %d clear random places, %d among none\n",
            summary.fewPlaces, randomPlaces, summary.unranked);
        out += cell;
    }
    return out;
}

}
