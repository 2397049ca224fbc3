// The level audit: for every hidden letter of a level, how well a tap can reach it. Pure
// arithmetic on boxes in design units (the 1024 x 768 canvas, origin bottom left), fed with the
// boxes the game's own scenes hit-test against; it knows nothing of the engine or the game.
//
// The rules it follows are the playing screen's: a tap at or below the bottom strip's top, or at
// or above the top strip's bottom, searches nothing; elsewhere the HUD buttons under the tap are
// pressed and then the letters are searched A to Z, the first missing letter whose box holds the
// tap being found. So a letter under a button is still found, but the tap presses the button too;
// a letter under an earlier one is reached there only once the earlier one is found.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace audit {

// An axis-aligned box in design units; its edges count as inside, as in the game's hit tests.
struct Box {
    double x0 { 0 };
    double y0 { 0 };
    double x1 { 0 };
    double y1 { 0 };
    [[nodiscard]] double width() const { return x1 > x0 ? x1 - x0 : 0; }
    [[nodiscard]] double height() const { return y1 > y0 ? y1 - y0 : 0; }
    [[nodiscard]] double area() const { return width() * height(); }
};

struct NamedBox {
    std::string name;
    Box box;
};

// A device the level is measured on: its screen in pixels (the game's window is the whole
// screen, so the drawing fills it without bars) and its density.
struct Device {
    std::string name;
    int width { 0 };
    int height { 0 };
    int dpi { 160 };
};

// The three devices of the report: two phones and a tablet.
[[nodiscard]] std::span<const Device> standardDevices();
// The touch-target size Android's accessibility guidelines ask for, in dp.
inline constexpr double minimumTargetDp = 48;
// The most the player can magnify the view (the desktop and browser view's own limit).
inline constexpr double largestZoom = 6;
// The zoom at which a box of `widthDp` x `heightDp` reaches minimumTargetDp both ways: 1 when
// it does already, none when it takes more than largestZoom.
[[nodiscard]] std::optional<double> zoomToReach(double widthDp, double heightDp);

// What a level's playing screen hit-tests against on one window size, in design units.
struct Layout {
    std::vector<Box> letters; // by letter index, A first
    std::vector<NamedBox> buttons; // the HUD buttons a tap presses
    double bottomStripTop { 144 };
    double topStripBottom { 714 };
};

struct LevelInput {
    int number { 0 };
    Layout canvas; // on the 1024 x 768 design window, the one the report's boxes and pictures show
    std::vector<Layout> devices; // one per device, in the order of the devices given
};

// What a letter's row says. Shares are fractions (0..1) of the letter's box, the largest over
// the design window and every device.
struct LetterRow {
    int index { 0 };
    char letter { 'A' };
    Box box; // on the design window
    std::vector<double> widthDp; // per device
    std::vector<double> heightDp;
    bool small { false }; // under minimumTargetDp either way on some device
    std::vector<int> overlaps; // letters whose boxes meet this one's, in A..Z order
    double shadowShare { 0 }; // taken first by a letter earlier in A..Z
    std::vector<int> shadowedBy;
    double stripShare { 0 }; // in the bottom or top strip, or off the screen: never reached
    double buttonShare { 0 }; // under a HUD button (and not in a strip): a tap presses it too
    std::vector<std::string> buttons;
    bool unreachable { false }; // no point of the box is reached on some window
    // What gives the letter away (camouflage_table.h): its letter contrast, its place contrast
    // and place percentile, and how many random places that ranks it among; none when the
    // pictures were not measured.
    std::optional<double> letterContrast;
    std::optional<double> placeContrast;
    std::optional<double> placePercentile;
    int places { 0 };
    [[nodiscard]] bool flagged() const
    {
        return small || shadowShare > 0 || stripShare > 0 || buttonShare > 0 || unreachable;
    }
    // Every point of the box finds the letter, on every window, while it is missing.
    [[nodiscard]] bool fullyReachable() const
    {
        return shadowShare == 0 && stripShare == 0 && buttonShare == 0 && !unreachable;
    }
};

struct LevelReport {
    int number { 0 };
    std::vector<LetterRow> rows;
    [[nodiscard]] int fullyReachable() const;
    [[nodiscard]] int flagged() const;
    [[nodiscard]] int unreachable() const;
};

// Of the letters of `levels`, how many reach minimumTargetDp on device `device` at `zoom`.
[[nodiscard]] int reachingAt(std::span<const LevelReport> levels, std::size_t device, double zoom);
[[nodiscard]] int letterCount(std::span<const LevelReport> levels);

[[nodiscard]] LevelReport auditLevel(const LevelInput& level, std::span<const Device> devices);

// The share of `box` covered by the union of `cover` (each clipped to `box`); 0 for an empty box.
[[nodiscard]] double coveredShare(const Box& box, std::span<const Box> cover);

}
