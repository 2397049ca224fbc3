// The script language that drives the game: one command a line, parsed by a pure function and
// run against a Driver. A bad line stops the run with exit status 2.
#pragma once

#include "engine/result.h"
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace driver {

class Driver;

// The most one `frames` command may ask for: a virtual day.
inline constexpr std::int64_t maxScriptFrames = std::int64_t(86400) * 60;
// The farthest a position may lie from the origin, in design units or window points: far off any
// screen, yet well inside what the float of a touch holds.
inline constexpr double maxScriptPosition = 100000.0;

enum class CommandKind {
    Size,
    Start,
    Init,
    Tap,
    Down,
    Move,
    Up,
    TapPixels,
    TapLetter,
    TapButton,
    Wait,
    Frames,
    Back,
    Background,
    Foreground,
    Dump,
    State,
    Screenshot,
    Echo,
    Zoom,
    Pan,
};

struct Command {
    CommandKind kind { CommandKind::Start };
    double x { 0 }; // position, seconds, pan distance
    double y { 0 };
    double factor { 1 }; // zoom
    std::int64_t n { 0 }; // frames, or width for size and init
    std::int64_t m { 0 }; // height for size and init
    std::string text; // echo text, screenshot file, letter or button name
};

// A command, nothing (a blank or comment line), or the problem saying what was expected.
using ParsedLine = engine::Result<std::optional<Command>>;

ParsedLine parseScriptLine(std::string_view line);

// Runs the script from `in`; `name` is used in messages. Returns the exit status: 0 at the end
// of the script or once the game has ended, 2 for a bad line or one over 64 KiB, 1 when the
// script is over 16 MiB, cannot be read, or a screenshot could not be written (each with a
// message on stderr; the script goes on after a screenshot that failed).
[[nodiscard]] int runScript(std::istream& in, const std::string& name, Driver& host);

}
