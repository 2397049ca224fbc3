#include "engine/scene.h"

#include "engine/engine.h"
#include "engine/layer.h"

namespace engine {

Scene::Scene()
{
    setAnchor({ 0, 0 });
    if (Engine::exists())
        setContentSize(Engine::current().windowSize());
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
