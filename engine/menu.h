// Image menu items and the menu that holds them. A menu takes a touch that begins on one of its
// items before any layer sees it, and activates the item when that touch ends over it.
// A shrunk (zero scale) or hidden menu or item takes no taps.
#pragma once

#include "node.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Texture;

class MenuItem : public Node {
public:
    // `handlerName` names the handler for diagnostics; `onActivate` runs on release over the item.
    MenuItem(Engine& engine, std::string_view normalImage, std::string_view selectedImage,
        std::string handlerName, std::function<void()> onActivate);
    static std::unique_ptr<MenuItem> create(Engine& engine, std::string_view normalImage,
        std::string_view selectedImage, std::string handlerName, std::function<void()> onActivate)
    {
        return std::make_unique<MenuItem>(
            engine, normalImage, selectedImage, std::move(handlerName), std::move(onActivate));
    }

    [[nodiscard]] NodeKind kind() const override { return NodeKind::MenuItem; }
    [[nodiscard]] std::string describe() const override;

    [[nodiscard]] const std::string& handlerName() const { return m_handlerName; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // The image to draw now: the selected one while a touch holds the item.
    [[nodiscard]] const Texture& shownTexture() const { return m_selected ? *m_selectedTexture : *m_normal; }
    void setSelected(bool selected) { m_selected = selected; }
    void activate();

private:
    std::shared_ptr<const Texture> m_normal;
    std::shared_ptr<const Texture> m_selectedTexture;
    std::string m_handlerName;
    std::function<void()> m_onActivate;
    bool m_selected { false };
};

class Menu : public Node {
public:
    // The menu covers the window, anchored at its bottom-left corner, at (0, 0) unless moved.
    Menu(Engine& engine, std::vector<std::unique_ptr<MenuItem>> items);
    static std::unique_ptr<Menu> create(Engine& engine, std::vector<std::unique_ptr<MenuItem>> items)
    {
        return std::make_unique<Menu>(engine, std::move(items));
    }
    [[nodiscard]] NodeKind kind() const override { return NodeKind::Menu; }

    // The item under a scene point that can take a tap now, or none.
    [[nodiscard]] MenuItem* itemAt(Vec2 scenePoint) const;
};

}
