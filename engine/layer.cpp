/*
 * Anchors a layer bottom left and, in initLayer(), sizes it to the window.
 */
#include "engine/layer.h"

#include "engine/engine.h"

namespace engine {

Layer::Layer(Engine& engine)
    : Node(engine)
{
    setAnchor({ 0, 0 });
}

void Layer::initLayer()
{
    setContentSize(engine().windowSize());
}

}
