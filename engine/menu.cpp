/*
 * Builds image buttons and finds the one under a point. Items become children of a window-sized
 * menu, and itemAt() brings a scene point into the menu's coordinates, where the items' bounding
 * boxes lie.
 */
#include "engine/menu.h"

#include "engine/engine.h"

namespace engine {

MenuItem::MenuItem(Engine& engine, std::string_view normalImage, std::string_view selectedImage,
    std::string handlerName, std::function<void()> onActivate)
    : Node(engine)
    , m_normal(engine.textures().load(normalImage))
    , m_selectedTexture(engine.textures().load(selectedImage))
    , m_handlerName(std::move(handlerName))
    , m_onActivate(std::move(onActivate))
{
    // The normal image alone sets the tap box, even if the selected one differs in size.
    setContentSize(m_normal->size);
}

std::string MenuItem::describe() const
{
    return m_normal->name;
}

void MenuItem::activate()
{
    if (m_onActivate)
        m_onActivate();
}

Menu::Menu(Engine& engine, std::vector<std::unique_ptr<MenuItem>> items)
    : Node(engine)
{
    setAnchor({ 0, 0 });
    setContentSize(engine.windowSize());
    for (auto& item : items)
        addChild(std::move(item));
}

MenuItem* Menu::itemAt(Vec2 scenePoint) const
{
    if (!isShownInScene())
        return nullptr;
    Vec2 local = fromScene(scenePoint);
    // Later items draw on top, so they are asked first.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        if ((*it)->kind() != NodeKind::MenuItem)
            continue;
        auto* item = static_cast<MenuItem*>(it->get());
        if (item->isShownInScene() && item->boundingBox().contains(local))
            return item;
    }
    return nullptr;
}

}
