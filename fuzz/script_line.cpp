// The script parser: each line of the input parses to a command, nothing, or an error, never
// more than one of them, and a command's numbers are within the ranges the runner relies on.
#include "driver/script.h"
#include "fuzz/fuzz_check.h"
#include <cmath>
#include <cstdint>
#include <string_view>

using driver::CommandKind;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view all(reinterpret_cast<const char*>(data), size);
    while (true) {
        auto end = all.find('\n');
        driver::ParsedLine parsed = driver::parseScriptLine(all.substr(0, end));
        FUZZ_CHECK(parsed.ok() == parsed.problem().empty());
        if (parsed.ok() && parsed.value()) {
            const driver::Command& c = *parsed.value();
            FUZZ_CHECK(std::isfinite(c.x) && std::isfinite(c.y));
            if (c.kind == CommandKind::Wait)
                FUZZ_CHECK(c.x >= 0 && c.x <= 86400);
            if (c.kind == CommandKind::Frames)
                FUZZ_CHECK(c.n >= 0 && c.n <= 86400 * 60);
            if (c.kind == CommandKind::Size)
                FUZZ_CHECK(c.n >= 1 && c.m >= 1 && c.n <= 16384 && c.m <= 16384);
            if (c.kind == CommandKind::Init)
                FUZZ_CHECK(c.n >= -16384 && c.m >= -16384 && c.n <= 16384 && c.m <= 16384);
            if (c.kind == CommandKind::Screenshot)
                FUZZ_CHECK(!c.text.empty());
        }
        if (end == std::string_view::npos)
            break;
        all.remove_prefix(end + 1);
    }
    return 0;
}
