// The archive asset source: any bytes as a zip archive, every entry it lists read whole and by
// its header. Nothing crashes or hangs, and no read gives more than the cap or the prefix asked.
#include "engine/archive_assets.h"
#include "fuzz/fuzz_check.h"
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

class Quiet final : public engine::LogSink {
public:
    void logLine(std::string_view) override { }
};

constexpr std::size_t cap = std::size_t(1) << 20;

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Quiet quiet;
    engine::ArchiveAssets assets(std::vector<std::uint8_t>(data, data + size), "fuzz", std::string(),
        engine::PrefixRule::AssetsFolderIfPresent, &quiet, engine::ArchiveLimits { .largestEntry = cap });
    std::vector<std::string> names = assets.names();
    names.push_back("bg.png");
    names.push_back("../x.png");
    std::size_t tried = 0;
    for (const std::string& name : names) {
        if (++tried > 64)
            break;
        engine::AssetBytes whole = assets.read(name);
        FUZZ_CHECK(!whole.ok() || whole.bytes().size() <= cap);
        engine::AssetBytes head = assets.readPrefix(name, 33);
        FUZZ_CHECK(!head.ok() || head.bytes().size() <= 33);
        FUZZ_CHECK(!(whole.ok() && head.ok())
            || std::equal(head.bytes().begin(), head.bytes().end(), whole.bytes().begin()));
    }
    return 0;
}
