/*
 * Builds a root node the size of the engine's window and names it after its layer, which is
 * searched for among the children at each call.
 */
#include "engine/scene.h"

#include "engine/engine.h"
#include "engine/layer.h"

namespace engine {

Scene::Scene(Engine& engine)
    : Node(engine)
{
    setAnchor({ 0, 0 });
    setContentSize(engine.windowSize());
}

Layer* Scene::layer() const
{
    for (auto& child : children()) {
        if (child->kind() == NodeKind::Layer)
            return static_cast<Layer*>(child.get());
    }
    return nullptr;
}

std::string_view Scene::name() const
{
    if (Layer* l = layer())
        return l->className();
    return "Scene";
}

}
