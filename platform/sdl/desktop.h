// The desktop back end: a real window (or SDL's offscreen driver) with sound, mouse and touch.
// No SDL header is included here.
#pragma once

#include <cstdint>
#include <string>

namespace desktop {

enum class Display { Window, Offscreen };

struct DesktopOptions {
    std::string assetRoot;
    int width { 1024 };  // window size in points
    int height { 768 };
    std::uint64_t seed { 1 };
    std::string script;  // "-" for standard input; empty: play in real time
};

// Runs the game until it ends, the window closes or the script is done; returns the exit status.
int run(Display display, const DesktopOptions& options);

}
