// The buttons of each screen, one row each: the name the button is known by and its centre on the
// 1024 x 768 design canvas. A screen tests a tap against its buttons in its table's order, every
// button whose box holds the tap reacting; the prompts and the completion panel make their menu
// items in their table's order.
#pragma once

#include "content/counts.h"
#include "content/point.h"
#include "content/screen_places.h"
#include <array>
#include <cstddef>
#include <string_view>

namespace content {

struct ButtonRow {
    std::string_view name;
    Point place;
};

inline constexpr std::array<ButtonRow, 5> titleButtons { {
    { "share", { 928, 196 } },
    { "twitter", { 719, 166 } },
    { "sound", { 830, 144 } },
    { "play", { 482, 229 } },
    { "more", { 827, 258 } },
} };

// The back button, then level buttons 1..levelCount at their places.
inline constexpr std::array<std::string_view, levelCount> levelButtonNames { "level1", "level2", "level3",
    "level4", "level5", "level6", "level7", "level8", "level9", "level10" };
inline constexpr std::array<ButtonRow, 1 + levelCount> levelSelectButtons = [] {
    std::array<ButtonRow, 1 + levelCount> rows {};
    rows[0] = { "back", { 105, 703 } };
    for (std::size_t i = 0; i < std::size_t(levelCount); ++i)
        rows[i + 1] = { levelButtonNames[i], levelButtonPlaces[i] };
    return rows;
}();

// The four buttons of a level's playing screen.
inline constexpr std::array<ButtonRow, 4> playingButtons { {
    { "home", { 715, 42 } },
    { "pause", { 136, 42 } },
    { "sound", { 844, 43 } },
    { "hint", { 523, 42 } },
} };

inline constexpr std::array<ButtonRow, 5> panelButtons { {
    { "restart", { 508, 218 } },
    { "home", { 386, 218 } },
    { "next", { 628, 218 } },
    { "facebook", { 292, 456 } },
    { "twitter", { 740, 456 } },
} };

inline constexpr std::array<ButtonRow, 2> homePromptButtons { {
    { "home", { 432, 333 } },
    { "play", { 581, 333 } },
} };

inline constexpr std::array<ButtonRow, 3> pausePromptButtons { {
    { "play", { 350, 345 } },
    { "home", { 507, 345 } },
    { "restart", { 669, 345 } },
} };

}
