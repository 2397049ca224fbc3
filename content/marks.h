// The marks the level writes into its state words, as the game has always written them: the flag
// of a found letter, and the touch guard once a playing-screen button took a tap (the next miss
// is then forgiven). 0 stands for neither.
#pragma once

namespace content {

inline constexpr int foundLetterMark = 123;
inline constexpr int forgivenTapMark = 1000;

}
