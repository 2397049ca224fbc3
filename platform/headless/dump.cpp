/*
 * Turns a running scene into plain text. dumpLines walks the tree through dumpNode, which writes a
 * node's line before it descends into the children, so depth and order together give the tree's
 * shape. stateLine instead builds a single line from the engine, the shell's globals and the
 * scene's layer, and copes with there being no scene or no layer.
 */
#include "platform/headless/dump.h"

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "shell/entry.h"
#include <cstdio>

namespace headless {

namespace {

const char* typeName(engine::NodeKind kind)
{
    switch (kind) {
    case engine::NodeKind::Node:
        return "Node";
    case engine::NodeKind::Scene:
        return "Scene";
    case engine::NodeKind::Layer:
        return "Layer";
    case engine::NodeKind::Sprite:
        return "Sprite";
    case engine::NodeKind::Label:
        return "Label";
    case engine::NodeKind::Menu:
        return "Menu";
    case engine::NodeKind::MenuItem:
        return "MenuItem";
    case engine::NodeKind::Particles:
        return "Particles";
    }
    // Reached only by a value outside the cases above.
    return "Node";
}

void dumpNode(const engine::Node& node, int depth, std::vector<std::string>& out)
{
    char buf[512];
    engine::Vec2 p = node.position();
    engine::Rect b = node.boundingBox();
    int n = std::snprintf(buf, sizeof buf,
        "%d %s \"%s\" pos=%.2f,%.2f scale=%.3f,%.3f opacity=%d z=%d box=%.2f,%.2f,%.2f,%.2f", depth,
        typeName(node.kind()), node.describe().c_str(), p.x, p.y, node.scaleX(), node.scaleY(), node.opacity(),
        node.z(), b.x0, b.y0, b.x1, b.y1);
    // snprintf returns the length the whole text needed, or a negative number on failure. A result
    // of 600 is therefore cut to the 511 characters `buf` really holds, and a failure gives an
    // empty start of line.
    std::string line(buf, n > 0 ? std::min<std::size_t>(std::size_t(n), sizeof buf - 1) : 0);
    if (node.kind() == engine::NodeKind::Label) {
        // The cast is unchecked: it relies on kind() reporting Label only for real Label objects,
        // as the Particles cast below does for its class.
        auto c = static_cast<const engine::Label&>(node).color();
        std::snprintf(buf, sizeof buf, " color=%d,%d,%d", c.r, c.g, c.b);
        line += buf;
    }
    if (node.kind() == engine::NodeKind::Particles)
        line += static_cast<const engine::ParticleSystem&>(node).isRunning() ? " running=1" : " running=0";
    out.push_back(std::move(line));
    for (auto& child : node.children())
        dumpNode(*child, depth + 1, out);
}

}

std::vector<std::string> dumpLines(const engine::Node& root)
{
    std::vector<std::string> out;
    dumpNode(root, 0, out);
    return out;
}

std::string stateLine(const engine::Engine& engine)
{
    const engine::Scene* scene = engine.runningScene();
    std::string line = "scene=";
    line += scene ? std::string(scene->name()) : std::string("none");
    line += shell::globalsState();
    // Without a scene the layer is null too, so the line still carries touches=0 and just lacks
    // the layer's own keys.
    const engine::Layer* layer = scene ? scene->layer() : nullptr;
    line += engine.isPaused() ? " paused=1" : " paused=0";
    line += engine.inTransition() ? " transition=1" : " transition=0";
    line += layer && layer->touchesEnabled() ? " touches=1" : " touches=0";
    if (layer)
        layer->describeState(line);
    return line;
}

}
