// Checks a folder against the asset catalogue: every file present and readable as its kind.
#pragma once

#include <string>
#include <vector>

namespace app {

// One line per problem, each naming the file; empty when the folder is complete.
[[nodiscard]] std::vector<std::string> checkAssetFolder(const std::string& dir);
// Prints the problems or "assets ok: N files"; returns the exit status (0 or 1).
int runAssetCheck(const std::string& dir);

}
