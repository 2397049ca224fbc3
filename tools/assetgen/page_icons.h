// The browser page's icons (its web app manifest's): a magnifying glass over a letter on the
// game's amber, at 192 and 512 pixels, and a maskable 512 whose glass keeps inside the middle
// 80 %, the part every launcher's mask shows.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes icon-192.png, icon-512.png and icon-maskable-512.png into `directory`; the names of
// those that could not be written.
std::vector<std::string> writePageIcons(const std::string& directory);

}
