// The sizes of the game's per-level and per-letter tables: ten levels, and the letters A to Z
// hidden in each, always listed in letter order.
#pragma once

namespace content {

inline constexpr int levelCount = 10;
inline constexpr int letterCount = 26;

}
