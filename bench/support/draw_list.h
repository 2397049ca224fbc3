// What a frame draws, in drawing order: every shown sprite, menu item, label and live particle
// system with its box in scene coordinates and the opacity it is drawn with. The walk follows the
// same rules as the desktop renderer (hidden, zero-scale and fully transparent subtrees are
// skipped; opacity multiplies down the tree), without drawing anything.
#pragma once

#include "engine/node.h"

namespace engine {
struct Texture;
}
#include <vector>

namespace bench {

struct DrawItem {
    const engine::Node* node { nullptr };
    engine::NodeKind kind { engine::NodeKind::Node };
    // Scene coordinates of the content box's corners; x1 < x0 or y1 < y0 means a flipped image.
    float x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
    float opacity { 1 };
    // The scale from the node's own coordinates to the scene's (what particle positions need).
    float scaleX { 1 }, scaleY { 1 };
};

// Appends the draw list of `root` (a scene) to `out`.
void collectDrawList(const engine::Node& root, std::vector<DrawItem>& out);

// Appends the texture of every sprite and menu item under `node`, shown or not, in drawing order.
void listImages(const engine::Node& node, std::vector<const engine::Texture*>& images);

}
