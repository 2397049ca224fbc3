// The asset loaders on a hostile file: the input is the bytes of one file of the pack (the
// first byte picks which), the rest of the real pack beside it. The texture cache and the effect
// cache load it in an engine, and the asset check checks it: nothing may crash or leak, a
// texture is a placeholder or has a size a texture may have, and the check's line names the file.
#include "app/asset_check.h"
#include "engine/engine.h"
#include "engine/folder_assets.h"
#include "engine/particles/effect_cache.h"
#include "fuzz/fuzz_check.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, 4> targets { "bg.png", "Right_click.plist",
    "hideen_obj_hint_partical.plist", "hint_particle.png" };

// One file from the input, every other from the real pack.
class OneHostileFile final : public engine::AssetSource {
public:
    OneHostileFile(std::string name, std::vector<std::uint8_t> bytes)
        : m_name(std::move(name))
        , m_bytes(std::move(bytes))
        , m_pack(LETTERHUNT_FUZZ_ASSETS)
    {
    }
    engine::AssetBytes read(std::string_view name) override
    {
        return name == m_name ? engine::AssetBytes(m_bytes) : m_pack.read(name);
    }
    engine::AssetBytes readPrefix(std::string_view name, std::size_t bytes) override
    {
        if (name != m_name)
            return m_pack.readPrefix(name, bytes);
        return std::vector<std::uint8_t>(m_bytes.begin(), m_bytes.begin() + std::min(bytes, m_bytes.size()));
    }

private:
    std::string m_name;
    std::vector<std::uint8_t> m_bytes;
    engine::FolderAssets m_pack;
};

class QuietLog final : public engine::LogSink {
public:
    void logLine(std::string_view) override { }
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::string name = targets[data[0] % targets.size()];
    OneHostileFile assets(name, std::vector<std::uint8_t>(data + 1, data + size));
    {
        QuietLog log;
        engine::Services services { &log };
        services.assets = &assets;
        engine::Engine eng(services);
        auto texture = eng.textures().load(name);
        FUZZ_CHECK(texture->placeholder || (texture->size.width >= 1 && texture->size.width <= 4096));
        FUZZ_CHECK(eng.effects().load(name, eng.textures()) != nullptr);
        FUZZ_CHECK(eng.effects().load("Right_click.plist", eng.textures()) != nullptr);
    }
    // The named texture of the hint definition is checked with it, under the definition's name.
    std::string checked = name == "hint_particle.png" ? "hideen_obj_hint_partical.plist" : name;
    for (const std::string& problem : app::checkAssetFile(assets, checked))
        FUZZ_CHECK(problem.find(checked) != std::string::npos);
    return 0;
}
