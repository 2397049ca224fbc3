#include "engine/asset_location.h"

#include "engine/archive_assets.h"
#include "engine/folder_assets.h"
#include <sys/stat.h>

namespace engine {

std::unique_ptr<AssetSource> openAssetLocation(const std::string& location, LogSink* log)
{
    struct stat info { };
    // A name ending in ".zip" is an archive even when it is not there, so that the line says so.
    bool file = ::stat(location.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    if (!location.empty() && (file || location.ends_with(".zip")))
        return std::make_unique<ArchiveAssets>(
            location, std::string(), PrefixRule::AssetsFolderIfPresent, log);
    return std::make_unique<FolderAssets>(location);
}

}
