#include "platform/sdl/browser_assets.h"

#include "engine/asset_name.h"
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The page's side (platform/web/letterhunt_page.js): fetches the named asset into the game's
// files, waiting for it; 1 when it is there.
extern "C" int letterhunt_page_fetch_now(const char* name);
// Copies the first `count` bytes of an asset the page placed to `out`: how many, or -1 when it
// has no such file.
extern "C" int letterhunt_page_read_prefix(const char* name, void* out, int count);
// Uploads the page's pixels of the named picture into the GL texture bound now: 1 when it had
// them opaque, 2 with alpha, 0 when it had none.
extern "C" int letterhunt_page_upload(const char* name, int width, int height);
// Copies the page's map of the named picture's tiles to `kinds`: 1 when it had `count` of them.
extern "C" int letterhunt_page_tiles(const char* name, void* kinds, int count);

namespace desktop {

namespace {

class PageFetchedAssets final : public engine::AssetSource {
public:
    explicit PageFetchedAssets(std::unique_ptr<engine::AssetSource> files)
        : m_files(std::move(files))
    {
    }
    engine::AssetBytes read(std::string_view name) override
    {
        engine::AssetBytes bytes = m_files->read(name);
        if (!bytes.ok() && bytes.error() == engine::AssetError::Missing && fetched(name))
            return m_files->read(name);
        return bytes;
    }
    engine::AssetBytes readPrefix(std::string_view name, std::size_t count) override
    {
        // A picture's header, as the engine reads it for each new sprite, in one call to the page.
        if (count <= 65536 && engine::isSafeAssetName(name)) {
            std::vector<std::uint8_t> head(count);
            const std::string text(name);
            if (int got = letterhunt_page_read_prefix(text.c_str(), head.data(), int(count)); got >= 0) {
                head.resize(std::size_t(got));
                return head;
            }
        }
        engine::AssetBytes bytes = m_files->readPrefix(name, count);
        if (!bytes.ok() && bytes.error() == engine::AssetError::Missing && fetched(name))
            return m_files->readPrefix(name, count);
        return bytes;
    }

private:
    static bool fetched(std::string_view name)
    {
        const std::string text(name);
        return letterhunt_page_fetch_now(text.c_str()) == 1;
    }
    std::unique_ptr<engine::AssetSource> m_files;
};

}

std::unique_ptr<engine::AssetSource> withPageFetching(std::unique_ptr<engine::AssetSource> files)
{
    return std::make_unique<PageFetchedAssets>(std::move(files));
}

PagePixels uploadFromPage(std::string_view name, int width, int height)
{
    const std::string text(name);
    switch (letterhunt_page_upload(text.c_str(), width, height)) {
    case 1:
        return PagePixels::Opaque;
    case 2:
        return PagePixels::Translucent;
    }
    return PagePixels::None;
}

bool tilesFromPage(std::string_view name, std::uint8_t* kinds, int count)
{
    const std::string text(name);
    return letterhunt_page_tiles(text.c_str(), kinds, count) == 1;
}

}
