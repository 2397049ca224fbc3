// The root of a scene graph: covers the window and holds the game's layer.
#pragma once

#include "node.h"
#include <memory>
#include <string_view>

namespace engine {

class Layer;

class Scene : public Node {
public:
    explicit Scene(Engine& engine);
    static std::unique_ptr<Scene> create(Engine& engine) { return std::make_unique<Scene>(engine); }
    [[nodiscard]] NodeKind kind() const override { return NodeKind::Scene; }

    // The first Layer child, or none.
    [[nodiscard]] Layer* layer() const;
    // The layer's class name, or "Scene" for a scene without a layer.
    [[nodiscard]] std::string_view name() const;
};

}
