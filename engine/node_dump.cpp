/*
 * Walks a node tree recursively and turns each node into one string. dumpLines starts with an
 * empty vector at depth 0, and dumpNode appends a node's own line before it descends into the
 * children, so the depth at the front of a line is enough to rebuild the nesting.
 */
#include "engine/node_dump.h"

#include "engine/label.h"
#include "engine/particle_system.h"
#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

const char* typeName(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Node:
        return "Node";
    case NodeKind::Scene:
        return "Scene";
    case NodeKind::Layer:
        return "Layer";
    case NodeKind::Sprite:
        return "Sprite";
    case NodeKind::Label:
        return "Label";
    case NodeKind::Menu:
        return "Menu";
    case NodeKind::MenuItem:
        return "MenuItem";
    case NodeKind::Particles:
        return "Particles";
    }
    return "Node";
}

void dumpNode(const Node& node, int depth, std::vector<std::string>& out)
{
    char buf[512];
    Vec2 p = node.position();
    Rect b = node.boundingBox();
    int n = std::snprintf(buf, sizeof buf,
        "%d %s \"%s\" pos=%.2f,%.2f scale=%.3f,%.3f opacity=%d z=%d box=%.2f,%.2f,%.2f,%.2f", depth,
        typeName(node.kind()), node.describe().c_str(), p.x, p.y, node.scaleX(), node.scaleY(),
        node.opacity(), node.z(), b.x0, b.y0, b.x1, b.y1);
    // snprintf returns the length the full text needed, not what it wrote. A line that needed 600
    // characters therefore gives min(600, 511), the part that is really in the buffer, and a
    // negative return gives an empty line.
    std::string line(buf, n > 0 ? std::min<std::size_t>(std::size_t(n), sizeof buf - 1) : 0);
    if (node.kind() == NodeKind::Label) {
        auto c = static_cast<const Label&>(node).color();
        std::snprintf(buf, sizeof buf, " color=%d,%d,%d", c.r, c.g, c.b);
        line += buf;
    }
    if (node.kind() == NodeKind::Particles)
        line += static_cast<const ParticleSystem&>(node).isRunning() ? " running=1" : " running=0";
    out.push_back(std::move(line));
    for (auto& child : node.children())
        dumpNode(*child, depth + 1, out);
}

}

std::vector<std::string> dumpLines(const Node& root)
{
    std::vector<std::string> out;
    dumpNode(root, 0, out);
    return out;
}

}
