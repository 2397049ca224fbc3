// The level audit as Markdown: a heading that says how it was measured, then per level its
// summary line and one table row per letter. The table is a list of columns, each a heading and
// the text of a row's cell, so that a new measure is one more entry.
#pragma once

#include "audit/level_audit.h"
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace audit {

struct Column {
    std::string heading;
    std::function<std::string(const LetterRow&)> cell;
};

// The report's columns for these devices, in order.
[[nodiscard]] std::vector<Column> standardColumns(std::span<const Device> devices);

// "Level N: X of 26 letters fully reachable, Y flagged, Z unreachable".
[[nodiscard]] std::string summaryLine(const LevelReport& level);
// A letter's verdict in a few words: "ok", or what is wrong with it.
[[nodiscard]] std::string verdict(const LetterRow& row);

// How much a letter's place gives it away, by its place percentile: up to plainAtMost it is as
// plain as most spots of its picture, above conspicuousAbove it stands out from nearly all.
enum class Giveaway { Plain, Noticeable, Conspicuous, Unmeasured };
inline constexpr double plainAtMost = 0.6;
inline constexpr double conspicuousAbove = 0.9;
[[nodiscard]] Giveaway giveaway(const LetterRow& row);

[[nodiscard]] std::string markdown(
    std::span<const LevelReport> levels, std::span<const Device> devices, std::span<const Column> columns);

}
