// The command line parser: arguments (the input split at NUL bytes) give options or an error,
// never both, and options hold only what the flags allow.
#include "app/command_line.h"
#include "fuzz/fuzz_check.h"
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    app::ParsedOptions parsed = app::parseCommandLine(args);
    FUZZ_CHECK(parsed.ok() == parsed.problem().empty());
    if (parsed.ok()) {
        const app::Options& o = parsed.value();
        FUZZ_CHECK(o.width >= 1 && o.width <= 16384 && o.height >= 1 && o.height <= 16384);
        FUZZ_CHECK(o.monkeyEvents >= 0);
        if (o.failures.kind != engine::FailurePlan::Kind::None)
            FUZZ_CHECK(o.failures.n >= 1);
        if (o.mode == app::Mode::Headless || o.mode == app::Mode::Offscreen)
            FUZZ_CHECK(!o.script.empty());
    }
    return 0;
}
