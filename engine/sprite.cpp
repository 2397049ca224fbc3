/*
 * A sprite shares its texture with the engine's cache, and each texture change also sets the
 * node's content size.
 */
#include "engine/sprite.h"

#include "engine/engine.h"

namespace engine {

Sprite::Sprite(Engine& engine, std::string_view image)
    : Node(engine)
{
    setTexture(image);
}

std::string Sprite::describe() const
{
    return m_texture->name;
}

void Sprite::setTexture(std::string_view image)
{
    m_texture = engine().textures().load(image);
    setContentSize(m_texture->size);
}

}
