// Drives the game in process through a Driver, the way a player would: taps at design
// positions and waits. Positions of letters and of empty picture are read off the running scene.
#pragma once

#include "driver/driver.h"
#include "engine/geometry.h"
#include <optional>
#include <string>
#include <vector>

namespace bench {

inline constexpr engine::Vec2 playButton { 482, 229 };
inline constexpr engine::Vec2 hintButton { 523, 42 };

// The place of level button `number` (1..10) on the level select.
engine::Vec2 levelButton(int number);

// The default asset pack of this build (LETTERHUNT_BENCH_ASSETS overrides it).
std::string assetRoot();

// From the title menu into level `number` (1..10) through the level select; the fades are over
// when it returns.
void openLevel(driver::Driver& host, int number);

// The centres of the hidden letters A..Z of the running level, in letter order.
std::vector<engine::Vec2> letterPlaces(driver::Driver& host);
// A point on the picture, outside both strips, that no letter or button covers.
std::optional<engine::Vec2> emptyPicturePoint(driver::Driver& host);
// The value of `key=` in the running scene's state line, or -1.
int stateValue(driver::Driver& host, const std::string& key);

// Taps every missing letter until all 26 are found; false if that did not happen.
bool findAllLetters(driver::Driver& host);
// Steps until no action runs and no particle system ticks (at most `limitSeconds`); false on timeout.
bool settle(driver::Driver& host, double limitSeconds = 30);

// A level after a long play: `misses` taps on empty picture, `hints` hint taps, then all 26 finds,
// all settled. False (with the reason in `why`) if the level did not behave as expected.
bool playLongLevel(driver::Driver& host, int misses, int hints, std::string& why);

}
