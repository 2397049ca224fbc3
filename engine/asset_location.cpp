#include "engine/asset_location.h"

#include "engine/archive_assets.h"
#include "engine/folder_assets.h"
#include <sys/stat.h>

namespace engine {

std::unique_ptr<AssetSource> openAssetLocation(const std::string& location, LogSink* log)
{
    struct stat info { };
    bool there = ::stat(location.c_str(), &info) == 0;
    // A name ending in ".zip" that is not there is an archive, so that the line says so; a
    // folder of that name is a folder.
    bool archive = there ? S_ISREG(info.st_mode) : location.ends_with(".zip");
    if (!location.empty() && archive)
        return std::make_unique<ArchiveAssets>(
            location, std::string(), PrefixRule::AssetsFolderIfPresent, log);
    return std::make_unique<FolderAssets>(location);
}

}
