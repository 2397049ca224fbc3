// The camouflage of a whole pack: every letter in every level drawn where the game draws it over
// the level picture, and the measures of what gives it away (delta_e.h, place_contrast.h), with
// the figures the default art is held to.
#pragma once

#include "audit/delta_e.h"
#include "audit/place_contrast.h"
#include "content/counts.h"
#include "content/point.h"
#include "content/screen_places.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace audit {

// On the 1024 x 768 design window the level picture is centred on design (511, 409) at scale 1:
// the default pack's 1024 x 768 pictures cover x -1..1023 and y 25..793, origin bottom left, y up.
inline constexpr content::Point pictureCentre = content::levelPictureCentre;
inline constexpr int designHeight = 768;

// The window pixel, from the design window's top left, of the top-left corner of a w x h image
// the game centres on design point `p` at scale 1: the renderer cuts the corner to whole pixels
// towards zero.
[[nodiscard]] PixelPlace screenPlace(content::Point p, int w, int h);
// The top-left corner of a w x h letter centred on design point `p`, in the pixels of a
// pictureWidth x pictureHeight level picture, both where the game draws them.
[[nodiscard]] PixelPlace letterPlace(content::Point p, int w, int h, int pictureWidth, int pictureHeight);

// One letter in one level; a measure that has no pixel to go on is none.
struct Measure {
    std::optional<double> letterContrast;
    std::optional<double> placeContrast;
    std::optional<double> percentile;
    int places = 0; // how many random places the percentile ranks it among
};
using LevelMeasures = std::array<Measure, content::letterCount>;
// By level (0..9) and letter index (A..Z).
using Table = std::array<LevelMeasures, content::levelCount>;

// The part of a pictureWidth x pictureHeight level picture, in its pixels, that the level's frame
// (stretched over the design window, as the game draws it) leaves open: the run of pixels with
// alpha under one half through the frame's middle, across and down. The whole picture when there
// is no frame (an empty view) or its middle is not open.
[[nodiscard]] PixelBox seenPart(PixelView frame, int pictureWidth, int pictureHeight);

// Every letter of one picture, letter i drawn at places[i]: its letter contrast against the
// picture alone, and its place measures on the picture with all the letters drawn in A..Z order,
// as the player sees it, ranked among random places inside `seenArea`. `seed` picks those places.
[[nodiscard]] LevelMeasures measureLevel(PixelView picture, std::span<const PixelView> letters,
    std::span<const PixelPlace> places, PixelBox seenArea, std::uint64_t seed);

// The pictures in level order and the letters A..Z, already decoded, at the pack's placements,
// with the random places inside what `frame` leaves open (an empty view: the whole picture).
[[nodiscard]] Table camouflageTable(const std::array<PixelView, content::levelCount>& pictures,
    const std::array<PixelView, content::letterCount>& letters, PixelView frame);

struct Summary {
    int count = 0;
    double percentileMedian = 0;
    int over90 = 0; // place percentile above 0.90
    int unranked = 0; // no clear random place at all
    int fewPlaces = 0; // ranked among fewer than randomPlaces
    double contrastMedian = 0, contrastMin = 0, contrastMax = 0; // a letter with no pixel counts 0
    int under4 = 0;
};
[[nodiscard]] Summary summarise(const Table& table);

// The goals: place percentile median at most 0.55 and at most 26 above 0.90; letter contrast at
// least 4 everywhere and a median from 6 to 18. Each one missed, said in a line.
[[nodiscard]] std::vector<std::string> missedGoals(const Summary& summary);

// The two tables as text, a row per letter with its ten levels and its median and a row of level
// medians, then the summary.
[[nodiscard]] std::string formatTable(const Table& table, const Summary& summary);

}
