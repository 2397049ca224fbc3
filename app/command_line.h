// The program's command line: what to run (window, headless, offscreen, monkey, asset check,
// level audit).
// Parsing never exits; a bad command line comes back as an error message.
#pragma once

#include "engine/acquisitions.h"
#include "engine/result.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class Mode { Window, Headless, Offscreen, Monkey, CheckAssets, AuditLevels, Help };

struct Options {
    Mode mode { Mode::Window };
    std::string assets; // a folder or a zip archive; empty: the default pack beside the program
    int width { 1024 };
    int height { 768 };
    std::string script; // "-" is standard input; empty: none given
    std::uint64_t seed { 1 };
    std::int64_t monkeyEvents { 0 };
    std::string checkDir; // a folder or a zip archive
    std::string trace; // a file the trace is written to as well; empty: none
    std::string record; // a file the session is recorded to as a script; empty: none
    std::string auditDir; // where the level audit writes its report and pictures
    engine::FailurePlan failures; // resource acquisitions made to fail, for fault injection
};

// The options, or the message for a bad command line.
using ParsedOptions = engine::Result<Options>;

ParsedOptions parseCommandLine(const std::vector<std::string>& args);
// The synopsis, printed with a command-line error.
const char* usageText();
// What --help adds to the synopsis: the window's controls, a line or two per flag, the exit status.
const char* helpText();

}
