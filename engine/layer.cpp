#include "engine/layer.h"

#include "engine/engine.h"

namespace engine {

Layer::Layer()
{
    setAnchor({ 0, 0 });
}

bool Layer::initLayer()
{
    if (!Engine::exists())
        return false;
    Size window = Engine::current().windowSize();
    setContentSize(window);
    return true;
}

}
