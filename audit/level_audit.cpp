/*
 * Works out from boxes alone how much of each letter a tap can find, and how large the letter is
 * on real devices. auditLevel takes sizes in dp from the device layouts, then runs sharesOn over
 * the design window and each device layout and keeps the worst result per letter. The shares all
 * rest on coveredShare, which measures how much of a box a set of others covers. reachingAt and
 * the LevelReport counts read the finished rows.
 */
#include "audit/level_audit.h"

#include <algorithm>
#include <array>

namespace audit {

namespace {

constexpr double canvasWidth = 1024;
constexpr double canvasHeight = 768;

bool meets(const Box& a, const Box& b)
{
    // Edges are inclusive, so boxes that merely touch count as meeting, although the area they
    // share is 0.
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

Box clip(const Box& b, const Box& to)
{
    // Boxes that lie apart give an inverted result with x0 above x1 or y0 above y1. Box::width and
    // height read that as 0, and sharesOn relies on it to detect an unreachable letter.
    return { std::max(b.x0, to.x0), std::max(b.y0, to.y0), std::min(b.x1, to.x1), std::min(b.y1, to.y1) };
}

// A thin box (a line or a point) has no area but can still be tapped: its shares are taken on a
// box widened to a hair, so that a point in a strip counts as in it.
Box measurable(const Box& b)
{
    // Without the widening coveredShare would return 0 for a thin letter, and its strip share
    // would come out as 1 even in the middle of the screen.
    constexpr double hair = 1e-6;
    Box m = b;
    if (m.x1 - m.x0 < hair)
        m.x1 = m.x0 + hair;
    if (m.y1 - m.y0 < hair)
        m.y1 = m.y0 + hair;
    return m;
}

struct WindowShares {
    double shadow { 0 };
    double strip { 0 };
    double button { 0 };
    bool reachable { true };
};

WindowShares sharesOn(const Layout& layout, int index)
{
    const Box letter = measurable(layout.letters[static_cast<std::size_t>(index)]);
    WindowShares s;
    // Where a tap searches: on the screen, strictly between the strips.
    const Box band { 0, layout.bottomStripTop, canvasWidth, layout.topStripBottom };
    const Box reached = clip(letter, band);
    // Touching the band sideways is enough, but vertically some height must remain, because a tap
    // on a strip's edge searches nothing. A letter from y 100 to 144 over a bottom strip ending at
    // 144 is unreachable.
    s.reachable = reached.x0 <= reached.x1 && reached.y0 < reached.y1;
    // Whatever lies outside the band counts as strip, off-screen parts included. With the strip
    // ending at 144, a letter from y 130 to 150 has 14 of its 20 units below, a share of 0.7.
    s.strip = 1 - coveredShare(letter, std::array { band });

    std::vector<Box> earlier(layout.letters.begin(), layout.letters.begin() + index);
    s.shadow = coveredShare(letter, earlier);

    std::vector<Box> buttons;
    // Cutting the buttons to the band keeps a part of a letter inside a strip from counting as
    // under a button as well.
    for (const NamedBox& b : layout.buttons)
        buttons.push_back(clip(b.box, band));
    s.button = coveredShare(letter, buttons);
    return s;
}

}

std::span<const Device> standardDevices()
{
    static const std::array<Device, 3> devices { {
        { "1280x720 phone, 320 dpi", 1280, 720, 320 },
        { "1920x1080 phone, 420 dpi", 1920, 1080, 420 },
        { "2048x1536 tablet, 264 dpi", 2048, 1536, 264 },
    } };
    return devices;
}

double coveredShare(const Box& box, std::span<const Box> cover)
{
    const double area = box.area();
    if (area <= 0)
        return 0;
    // The edges of all the covers cut the box into a grid, and each cell is tested at its centre,
    // so overlapping covers count once. For a box 0..10 both ways under covers x 0..6 and 4..8 of
    // full height, the cells add up to 80 of 100, giving 0.8 where plain addition would give 1.
    // Repeated edges only make cells of no area.
    std::vector<Box> parts;
    std::vector<double> xs { box.x0, box.x1 };
    std::vector<double> ys { box.y0, box.y1 };
    for (const Box& c : cover) {
        Box p = clip(c, box);
        if (p.width() <= 0 || p.height() <= 0)
            continue;
        parts.push_back(p);
        xs.insert(xs.end(), { p.x0, p.x1 });
        ys.insert(ys.end(), { p.y0, p.y1 });
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    // Cells of the grid the edges make are either wholly covered or not at all.
    double covered = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const double cx = (xs[i] + xs[i + 1]) / 2;
            const double cy = (ys[j] + ys[j + 1]) / 2;
            bool in = std::any_of(parts.begin(), parts.end(),
                [&](const Box& p) { return cx >= p.x0 && cx <= p.x1 && cy >= p.y0 && cy <= p.y1; });
            if (in)
                covered += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        }
    }
    // Summing many cells can round slightly past the whole area, hence the clamp.
    return std::clamp(covered / area, 0.0, 1.0);
}

std::optional<double> zoomToReach(double widthDp, double heightDp)
{
    double smaller = std::min(widthDp, heightDp);
    if (smaller <= 0)
        return std::nullopt;
    // The smaller side decides: 30 x 60 dp needs 48 / 30 = 1.6. At the limit of 6 the smallest
    // side that still works is 8 dp.
    double zoom = std::max(1.0, minimumTargetDp / smaller);
    if (zoom > largestZoom)
        return std::nullopt;
    return zoom;
}

int reachingAt(std::span<const LevelReport> levels, std::size_t device, double zoom)
{
    int n = 0;
    for (const LevelReport& level : levels) {
        for (const LetterRow& r : level.rows) {
            // A row has sizes only for the devices it was measured on, so a device beyond them
            // adds nothing to the count.
            if (device >= r.widthDp.size())
                continue;
            std::optional<double> needed = zoomToReach(r.widthDp[device], r.heightDp[device]);
            n += needed && *needed <= zoom;
        }
    }
    return n;
}

int letterCount(std::span<const LevelReport> levels)
{
    int n = 0;
    for (const LevelReport& level : levels)
        n += int(level.rows.size());
    return n;
}

LevelReport auditLevel(const LevelInput& level, std::span<const Device> devices)
{
    LevelReport report;
    report.number = level.number;
    // The layouts are held by pointer, so `level` must outlive this list. The design window takes
    // part in the shares but not in the dp sizes.
    std::vector<const Layout*> windows { &level.canvas };
    for (const Layout& d : level.devices)
        windows.push_back(&d);

    for (std::size_t i = 0; i < level.canvas.letters.size(); ++i) {
        LetterRow row;
        row.index = int(i);
        row.letter = char('A' + i);
        row.box = level.canvas.letters[i];
        for (std::size_t d = 0; d < devices.size() && d < level.devices.size(); ++d) {
            const Device& device = devices[d];
            // Each device layout must hold at least as many letters as the canvas, in the same
            // order, since the canvas index is used here unchecked.
            const Box& b = level.devices[d].letters[i];
            // One dp is one pixel at 160 dpi. A box 60 units wide on a 1280 pixel, 320 dpi screen
            // is 75 pixels or 37.5 dp, under 48 and so small. Width and height scale separately
            // because the drawing is stretched to fill the screen.
            const double dpPerPixel = 160.0 / device.dpi;
            row.widthDp.push_back(b.width() * device.width / canvasWidth * dpPerPixel);
            row.heightDp.push_back(b.height() * device.height / canvasHeight * dpPerPixel);
            row.small
                = row.small || row.widthDp.back() < minimumTargetDp || row.heightDp.back() < minimumTargetDp;
        }
        for (const Layout* w : windows) {
            const WindowShares s = sharesOn(*w, row.index);
            // Each share keeps its own maximum, so the three may come from different windows and
            // should not be added together.
            row.shadowShare = std::max(row.shadowShare, s.shadow);
            row.stripShare = std::max(row.stripShare, s.strip);
            row.buttonShare = std::max(row.buttonShare, s.button);
            row.unreachable = row.unreachable || !s.reachable;
            const Box& mine = w->letters[i];
            for (std::size_t j = 0; j < w->letters.size(); ++j) {
                if (j == i || !meets(mine, w->letters[j]))
                    continue;
                row.overlaps.push_back(int(j));
                // Only earlier letters can take the tap first, and a shared edge alone leaves a
                // letter in overlaps but not in shadowedBy.
                if (j < i && coveredShare(measurable(mine), std::array { w->letters[j] }) > 0)
                    row.shadowedBy.push_back(int(j));
            }
            for (const NamedBox& b : w->buttons) {
                const Box band { 0, w->bottomStripTop, canvasWidth, w->topStripBottom };
                if (coveredShare(measurable(mine), std::array { clip(b.box, band) }) > 0)
                    row.buttons.push_back(b.name);
            }
        }
        for (auto* list : { &row.overlaps, &row.shadowedBy }) {
            // The same neighbour is usually met on several windows. Sorting must come first, since
            // std::unique only drops equal entries that stand side by side.
            std::sort(list->begin(), list->end());
            list->erase(std::unique(list->begin(), list->end()), list->end());
        }
        std::sort(row.buttons.begin(), row.buttons.end());
        row.buttons.erase(std::unique(row.buttons.begin(), row.buttons.end()), row.buttons.end());
        report.rows.push_back(std::move(row));
    }
    return report;
}

// Size plays no part here, so a small letter can be both fully reachable and flagged, and an
// unreachable one is flagged too. The three counts therefore need not add up to the number of
// rows.
int LevelReport::fullyReachable() const
{
    return int(
        std::count_if(rows.begin(), rows.end(), [](const LetterRow& r) { return r.fullyReachable(); }));
}
int LevelReport::flagged() const
{
    return int(std::count_if(rows.begin(), rows.end(), [](const LetterRow& r) { return r.flagged(); }));
}
int LevelReport::unreachable() const
{
    return int(std::count_if(rows.begin(), rows.end(), [](const LetterRow& r) { return r.unreachable; }));
}

}
