/*
 * Turns the measurements of a level audit into Markdown text, touching neither files nor pictures.
 * A list of columns, each a heading and a function from a letter's row to its cell, describes the
 * tables; standardColumns builds the usual list and markdown calls the cells row by row. The small
 * formatters at the top are shared by the cells, the verdicts and the summary lines, so a number
 * reads alike wherever it appears. Values that were not measured pass through as empty optionals
 * and end up as "-" in a cell or are left out of a summary.
 */
#include "audit/audit_report.h"

#include "audit/place_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace audit {

namespace {

// A small negative that rounds to zero at no or one decimal loses its sign: -0.04 at one decimal
// prints as "-0.0" and comes back as "0.0".
std::string fixed(double v, int decimals)
{
    // snprintf cuts a longer number at 63 characters instead of running past the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    std::string s = text;
    return s == "-0.0" || s == "-0" ? s.substr(1) : s;
}

// A share as a whole percentage; a share that is there but rounds to nothing shows as "<1%".
std::string percent(double share)
{
    if (share <= 0)
        return "0%";
    // Rounded to the nearest whole: 0.004 becomes 0 and takes the "<1%" branch, 0.006 becomes 1%.
    // At the other end 0.996 already shows as 100%, so that figure does not prove the whole box is
    // meant.
    double p = std::round(share * 100);
    if (p < 1)
        return "<1%";
    return fixed(p, 0) + "%";
}

// Indexes count from A = 0, so {0, 2} gives "A C"; one above 25 would run past Z. An empty list
// gives "-", which keeps a table cell from being blank.
std::string letters(const std::vector<int>& indexes)
{
    std::string s;
    for (int i : indexes) {
        if (!s.empty())
            s += ' ';
        s += char('A' + i);
    }
    return s.empty() ? "-" : s;
}

// Unlike letters(), an empty list gives an empty string; verdict asks for the names only when some
// of the box lies under a button.
std::string names(const std::vector<std::string>& list)
{
    std::string s;
    for (const std::string& n : list)
        s += (s.empty() ? "" : " ") + n;
    return s;
}

// Takes the list by value, so sorting leaves the caller's order alone. The list must not be empty:
// with n = 0 the even branch would index before its start. An even count averages the middle two:
// {10, 1, 4, 3} sorts to 1, 3, 4, 10 and gives 3.5.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "; letter contrast median M, from L to H; place percentile median P, N above 0.90" over the
// letters measured; nothing when none was.
std::string hidingSummary(const LevelReport& level)
{
    // Gathered separately because a row may have one measure without the other; each median is
    // then over the rows that have that measure.
    std::vector<double> contrasts, percentiles;
    for (const LetterRow& r : level.rows) {
        if (r.letterContrast)
            contrasts.push_back(*r.letterContrast);
        if (r.placePercentile)
            percentiles.push_back(*r.placePercentile);
    }
    std::string s;
    if (!contrasts.empty()) {
        // low and high are iterators into contrasts; they stay good because median sorts its own
        // copy.
        const auto [low, high] = std::minmax_element(contrasts.begin(), contrasts.end());
        s += "; letter contrast median " + fixed(median(contrasts), 1) + ", from " + fixed(*low, 1) + " to "
            + fixed(*high, 1);
    }
    if (!percentiles.empty()) {
        // Strictly above, so a percentile of exactly 0.9 is not counted. The limit is written out
        // both here and in the text below, apart from conspicuousAbove; the two must change
        // together.
        const auto over
            = std::count_if(percentiles.begin(), percentiles.end(), [](double p) { return p > 0.9; });
        s += "; place percentile median " + fixed(median(percentiles), 2) + ", " + std::to_string(over)
            + " above 0.90";
    }
    return s;
}

}

// Unreachable outranks the rest and is reported alone. Otherwise the findings add up in a fixed
// order, as in "small, shadowed by A B, partly in a strip". Overlapping boxes alone do not count:
// a row with no other finding is still "ok".
std::string verdict(const LetterRow& row)
{
    if (row.unreachable)
        return "**unreachable**";
    std::vector<std::string> parts;
    if (row.small)
        parts.push_back("small");
    if (row.shadowShare > 0)
        parts.push_back("shadowed by " + letters(row.shadowedBy));
    if (row.stripShare > 0)
        parts.push_back("partly in a strip");
    if (row.buttonShare > 0)
        parts.push_back("under " + names(row.buttons));
    if (parts.empty())
        return "ok";
    std::string s;
    for (const std::string& p : parts)
        s += (s.empty() ? "" : ", ") + p;
    return s;
}

// The zoom is rounded up, since rounding down would name one at which the letter is still too
// small: 2.31 shows as "2.4x". The 1e-9 taken off first keeps a tenth that floating point left a
// hair too high, such as 23.0000000001, from becoming 24.
std::string zoomCell(const LetterRow& r, std::size_t device)
{
    // Only the widths are checked, so a row must hold as many heights as widths.
    if (device >= r.widthDp.size())
        return "-";
    std::optional<double> zoom = zoomToReach(r.widthDp[device], r.heightDp[device]);
    if (!zoom)
        return "none within " + fixed(largestZoom, 0) + "x";
    // Up to the next tenth: at the zoom named the letter is 48 dp or more.
    return fixed(std::ceil(*zoom * 10 - 1e-9) / 10, 1) + "x";
}

// Both limits belong to the milder class: a percentile equal to conspicuousAbove is Noticeable and
// one equal to plainAtMost is Plain. The "up to" and "above" of the colour legend in markdown say
// the same.
Giveaway giveaway(const LetterRow& row)
{
    if (!row.placePercentile)
        return Giveaway::Unmeasured;
    if (*row.placePercentile > conspicuousAbove)
        return Giveaway::Conspicuous;
    return *row.placePercentile > plainAtMost ? Giveaway::Noticeable : Giveaway::Plain;
}

// The cells capture the device's index by value and the headings copy its name, so the columns may
// outlive the span. The index must mean the same device here as in the rows' widthDp and heightDp.
std::vector<Column> standardColumns(std::span<const Device> devices)
{
    std::vector<Column> columns;
    columns.push_back({ "letter", [](const LetterRow& r) { return std::string(1, r.letter); } });
    columns.push_back({ "box (design units)", [](const LetterRow& r) {
                           return fixed(r.box.x0, 1) + "," + fixed(r.box.y0, 1) + " – " + fixed(r.box.x1, 1)
                               + "," + fixed(r.box.y1, 1);
                       } });
    for (std::size_t d = 0; d < devices.size(); ++d) {
        columns.push_back({ "dp on " + devices[d].name, [d](const LetterRow& r) {
                               // Spelled as std::string because both returns of the lambda must
                               // have one type for it to be deduced.
                               if (d >= r.widthDp.size())
                                   return std::string("-");
                               return fixed(r.widthDp[d], 0) + " × " + fixed(r.heightDp[d], 0);
                           } });
    }
    for (std::size_t d = 0; d < devices.size(); ++d) {
        columns.push_back({ "zoom to " + fixed(minimumTargetDp, 0) + " dp on " + devices[d].name,
            [d](const LetterRow& r) { return zoomCell(r, d); } });
    }
    columns.push_back({ "overlaps", [](const LetterRow& r) { return letters(r.overlaps); } });
    columns.push_back(
        { "taken first by earlier", [](const LetterRow& r) { return percent(r.shadowShare); } });
    columns.push_back({ "in a strip", [](const LetterRow& r) { return percent(r.stripShare); } });
    columns.push_back({ "under a button", [](const LetterRow& r) { return percent(r.buttonShare); } });
    columns.push_back({ "letter contrast",
        [](const LetterRow& r) { return r.letterContrast ? fixed(*r.letterContrast, 1) : "-"; } });
    columns.push_back({ "place contrast",
        [](const LetterRow& r) { return r.placeContrast ? fixed(*r.placeContrast, 1) : "-"; } });
    // The number of places is added only when fewer than randomPlaces were found, as in "0.73 (of
    // 12)", because a rank among few places says less.
    columns.push_back({ "place percentile", [](const LetterRow& r) {
                           if (!r.placePercentile)
                               return std::string("-");
                           return fixed(*r.placePercentile, 2)
                               + (r.places < randomPlaces ? " (of " + std::to_string(r.places) + ")" : "");
                       } });
    columns.push_back({ "verdict", [](const LetterRow& r) { return verdict(r); } });
    return columns;
}

// Has no full stop or line break, as markdown uses it both as a list item and as the start of a
// sentence. hidingSummary brings its own leading "; ", so nothing dangles when it is empty.
std::string summaryLine(const LevelReport& level)
{
    return "Level " + std::to_string(level.number) + ": " + std::to_string(level.fullyReachable()) + " of "
        + std::to_string(level.rows.size()) + " letters fully reachable, " + std::to_string(level.flagged())
        + " flagged, " + std::to_string(level.unreachable()) + " unreachable" + hidingSummary(level);
}

// The thresholds in the explanation come from the constants, but the screen's geometry (1024 x
// 768, 144, 714) and the "four windows" are plain text. A change to the layout or to the number of
// devices has to be carried into these sentences by hand.
std::string markdown(
    std::span<const LevelReport> levels, std::span<const Device> devices, std::span<const Column> columns)
{
    std::string out = "# Level audit\n\n";
    out += "Every hidden letter's tap box, as the playing screen hit-tests it, on the 1024 x 768 design "
           "window and on ";
    // Three devices read "A, B and C". The first is tested before the last, so a single device
    // gets no "and".
    for (std::size_t d = 0; d < devices.size(); ++d)
        out += (d == 0 ? "" : d + 1 == devices.size() ? " and " : ", ") + devices[d].name;
    out += ".\n\n";
    out += "- On a device the game's window is the whole screen: positions stretch by width / 1024 and "
           "height / 768, letters and buttons grow by the mean of the two, and the picture fills the screen "
           "without bars. A box's size in dp is its size in pixels times 160 / dpi; under "
        + fixed(minimumTargetDp, 0) + " dp either way on some device is *small*.\n";
    out += "- A tap at or below y = 144 or at or above y = 714 (the strips) searches nothing; a box's share "
           "there, or off the screen, is never reached. A letter with no point left is *unreachable*.\n";
    out += "- Elsewhere the buttons under a tap are pressed first (a box's share *under a button* finds the "
           "letter and presses the button too), then the letters are searched A to Z: the share *taken first "
           "by earlier* letters finds an earlier missing letter instead.\n";
    out += "- Shares are the largest over the four windows; *overlaps* lists every letter whose box meets "
           "this one on any of them.\n";
    out += "- *letter contrast* is how far the letter itself stands out: the mean CIE76 Delta E between the "
           "picture with the letter drawn where the game draws it (the picture covers design x -1..1023, "
           "y 25..793; the letter is centred on its place at scale 1) and the picture alone, over the "
           "letter's pixels more than a tenth opaque that lie on the picture. About 2 is the least a person "
           "sees; under 4 a letter is hard to find even for one who knows where it is.\n";
    out += "- *place contrast* is how far the letter's place stands out, whatever the letter looks like: in "
           "the picture with all its letters drawn, the Delta E between the mean colour (averaged in CIELAB) "
           "of the letter's box grown by "
        + std::to_string(placeGrowth) + " px and that of the ring from " + std::to_string(placeGrowth)
        + " to " + std::to_string(placeRing) + " px outside it, both clipped to the picture.\n";
    out += "- *place percentile* ranks that among " + std::to_string(randomPlaces)
        + " boxes of the same size at random places of the same picture, each clear of every letter's box "
          "and its "
        + std::to_string(placeRing)
        + " px ring: the share of them whose place contrast is lower, ties counted half. 0.5 is as plain as "
          "a random spot, 1.0 the most conspicuous spot of the picture; \"(of N)\" when only N clear places "
          "were found.\n";
    out += "- In `level-N.png` each letter's box is coloured by its place percentile: green up to "
        + fixed(plainAtMost, 2) + ", yellow up to " + fixed(conspicuousAbove, 2) + ", red above "
        + fixed(conspicuousAbove, 2) + " (grey: not measured); its label is the letter and its percentile.\n";
    out += "- *zoom to " + fixed(minimumTargetDp, 0) + " dp* is the view's zoom (up to "
        + fixed(largestZoom, 0)
        + "x) at which the letter's box is that large both ways on the device, to the next tenth.\n\n";
    for (const LevelReport& level : levels)
        out += "- " + summaryLine(level) + "\n";
    const int total = letterCount(levels);
    out += "\nLetters at " + fixed(minimumTargetDp, 0) + " dp or more, of " + std::to_string(total)
        + ", by the view's zoom:\n\n";
    for (std::size_t d = 0; d < devices.size(); ++d) {
        out += "- " + devices[d].name + ":";
        // Comparing with 1.0 is exact, as the loop variable holds that very literal; it only marks
        // the first entry, which takes no comma.
        for (double zoom : { 1.0, 2.0, 3.0, 4.0, largestZoom })
            out += std::string(zoom == 1.0 ? " " : ", ") + std::to_string(reachingAt(levels, d, zoom))
                + " at " + fixed(zoom, 0) + "x";
        out += "\n";
    }
    for (const LevelReport& level : levels) {
        out += "\n## Level " + std::to_string(level.number) + "\n\n";
        out += summaryLine(level) + ". Picture: `level-" + std::to_string(level.number) + ".png`.\n\n";
        // Both lines grow in one loop, so the rule has as many cells as the heading, which a
        // Markdown table needs: two columns give "| a | b |" over "|---|---|".
        std::string heading = "|", rule = "|";
        for (const Column& c : columns) {
            heading += " " + c.heading + " |";
            rule += "---|";
        }
        out += heading + "\n" + rule + "\n";
        // Cells go in unescaped, so a column's function must not return a "|" or a line break,
        // which would split the row.
        for (const LetterRow& row : level.rows) {
            out += "|";
            for (const Column& c : columns)
                out += " " + c.cell(row) + " |";
            out += "\n";
        }
    }
    return out;
}

}
