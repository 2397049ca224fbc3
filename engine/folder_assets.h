// Asset files in one folder on disk, read by name. Names follow the shared rule
// (engine/asset_name.h), so that none reaches outside the folder. Only plain files are read
// (a symbolic link is followed to one); a directory, device or pipe is refused without
// blocking. A whole read refuses a file longer than the size cap, so a hostile file cannot take
// the memory.
#pragma once

#include "services.h"
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class FolderAssets final : public AssetSource {
public:
    // The largest file a whole read accepts, in bytes, unless the source is given another.
    static constexpr std::size_t defaultLargestFile = std::size_t(64) << 20;

    // An empty root reads names relative to the working directory.
    explicit FolderAssets(std::string root = {}, std::size_t largestFile = defaultLargestFile);

    void setRoot(std::string root) { m_root = std::move(root); }
    [[nodiscard]] const std::string& root() const { return m_root; }

    AssetBytes read(std::string_view name) override;
    // Never more than the cap either: a prefix that long is cut there, not refused.
    AssetBytes readPrefix(std::string_view name, std::size_t bytes) override;

private:
    enum class Reach { Whole, Prefix };
    AssetBytes load(std::string_view name, std::size_t limit, Reach reach) const;

    std::string m_root;
    std::size_t m_largestFile;
};

}
