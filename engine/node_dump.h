// A text form of a node tree for scripts and tests: one line per node, depth first in drawing
// order, with the figures a test compares (position, scale, opacity, z, box; a label's colour,
// whether a particle system runs).
#pragma once

#include <string>
#include <vector>

namespace engine {

class Node;

// One line per node: "D TYPE "LABEL" pos=... scale=... opacity=... z=... box=...".
std::vector<std::string> dumpLines(const Node& root);

}
