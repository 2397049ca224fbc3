// The script runner over the real asset pack: any script is run on the driver to its end or its
// first bad line, with one resource acquisition made to fail when the input asks, and the game
// must stay whole (a running scene, a state line) after it. Scripts that would wait for more
// than 20 virtual seconds are skipped, so that each input stays quick.
#include "driver/driver.h"
#include "driver/script.h"
#include "engine/acquisitions.h"
#include "fuzz/fuzz_check.h"
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::int64_t mostFrames = 20 * 60;

std::int64_t framesAsked(std::string_view all)
{
    std::int64_t frames = 0;
    while (!all.empty()) {
        auto end = all.find('\n');
        driver::ParsedLine parsed = driver::parseScriptLine(all.substr(0, end));
        if (parsed.ok() && parsed.value()) {
            const driver::Command& c = *parsed.value();
            if (c.kind == driver::CommandKind::Wait)
                frames += std::int64_t(c.x * 60 + 1);
            if (c.kind == driver::CommandKind::Frames)
                frames += c.n;
        }
        if (frames > mostFrames || end == std::string_view::npos)
            break;
        all.remove_prefix(end + 1);
    }
    return frames;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the acquisition to fail (0: none), the rest is the script.
    std::string_view script(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (framesAsked(script) > mostFrames)
        return 0;
    engine::AcquisitionGate gate(data[0] == 0
            ? engine::FailurePlan {}
            : engine::FailurePlan { engine::FailurePlan::Kind::Nth, data[0] });
    driver::DriverOptions options;
    options.assetRoot = LETTERHUNT_FUZZ_ASSETS;
    options.gate = &gate;
    driver::Driver host(options);
    std::istringstream in { std::string(script) };
    int status = driver::runScript(in, "<fuzz>", host);
    FUZZ_CHECK(status == 0 || status == 1 || status == 2);
    if (host.started() && !host.ended()) {
        FUZZ_CHECK(host.engine().runningScene() != nullptr);
        FUZZ_CHECK(!host.stateText().empty());
    }
    return 0;
}
