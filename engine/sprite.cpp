#include "engine/sprite.h"

#include "engine/engine.h"

namespace engine {

Sprite::Sprite(std::string_view image)
{
    setTexture(image);
}

std::string Sprite::describe() const
{
    return m_texture->name;
}

void Sprite::setTexture(std::string_view image)
{
    m_texture = Engine::current().textures().load(image);
    setContentSize(m_texture->size);
}

}
