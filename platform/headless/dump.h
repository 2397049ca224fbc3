// Text forms of the running scene for scripts and tests: the node tree and the state line.
#pragma once

#include <string>
#include <vector>

namespace engine {
class Engine;
class Node;
}

namespace headless {

// One line per node, depth first in drawing order: "D TYPE "LABEL" pos=... box=...".
std::vector<std::string> dumpLines(const engine::Node& root);
// "scene=NAME MUSIC=... touches=N" and, in a level, its own keys.
std::string stateLine(const engine::Engine& engine);

}
