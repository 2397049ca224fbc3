/*
 * Flattens a scene tree into boxes by recursion. Scale, offset and opacity pass from parent to
 * child, and a node is appended before its drawable children. The transform holds no rotation, so
 * the boxes stay parallel to the axes. A second, separate walk gathers textures and looks at
 * neither visibility nor opacity.
 */
#include "bench/support/draw_list.h"

#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"

namespace bench {

namespace {

struct Transform {
    float a { 1 }, d { 1 }, tx { 0 }, ty { 0 };
};

void walk(const engine::Node& node, const Transform& parent, float parentOpacity, bool root,
    std::vector<DrawItem>& out)
{
    if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0)
        return;
    float opacity = parentOpacity * float(node.opacity()) / 255.0f;
    if (opacity <= 0)
        return;
    Transform t = parent;
    engine::Size c = node.contentSize();
    // The root's own position, anchor and scale are not applied, so its children's coordinates are
    // already scene coordinates.
    if (!root) {
        engine::Vec2 p = node.position();
        engine::Vec2 a = node.anchor();
        float sx = node.scaleX(), sy = node.scaleY();
        t.a = parent.a * sx;
        t.d = parent.d * sy;
        // With parent scale 2 and offset 10, a child at 50 with width 20, anchor 0.5 and scale 1
        // starts at 2 * (50 - 10) + 10 = 90 and ends at 2 * 20 + 90 = 130.
        t.tx = parent.a * (p.x - a.x * c.width * sx) + parent.tx;
        t.ty = parent.d * (p.y - a.y * c.height * sy) + parent.ty;
    }
    engine::NodeKind kind = node.kind();
    bool draws = kind == engine::NodeKind::Sprite || kind == engine::NodeKind::MenuItem
        || kind == engine::NodeKind::Label;
    if (kind == engine::NodeKind::Particles) {
        auto& system = static_cast<const engine::ParticleSystem&>(node);
        draws = system.isRunning() && !system.particles().empty();
    }
    if (draws)
        out.push_back(
            { &node, kind, t.tx, t.ty, t.a * c.width + t.tx, t.d * c.height + t.ty, opacity, t.a, t.d });
    for (const engine::Node* child : node.drawableChildren())
        walk(*child, t, opacity, false, out);
}

}

void collectDrawList(const engine::Node& root, std::vector<DrawItem>& out)
{
    walk(root, {}, 1, true, out);
}

void listImages(const engine::Node& node, std::vector<const engine::Texture*>& images)
{
    if (node.kind() == engine::NodeKind::Sprite)
        images.push_back(&static_cast<const engine::Sprite&>(node).texture());
    else if (node.kind() == engine::NodeKind::MenuItem)
        images.push_back(&static_cast<const engine::MenuItem&>(node).shownTexture());
    for (const auto& child : node.children())
        listImages(*child, images);
}

}
