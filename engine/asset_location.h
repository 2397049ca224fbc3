// Opens the assets a program is pointed at: a zip archive (an app package) when the location is
// a file (or nothing is there and its name ends in ".zip"), its entries at the top level or
// under "assets/"; otherwise a folder.
// `log` hears what is wrong with an archive (null: nothing is said); it must outlive the source.
#pragma once

#include "services.h"
#include <memory>
#include <string>

namespace engine {

[[nodiscard]] std::unique_ptr<AssetSource> openAssetLocation(const std::string& location, LogSink* log);

}
