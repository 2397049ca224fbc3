// The node a game scene is built on: it receives touches (as sets) and the device back key.
// A game scene class derives from Layer and names itself through className().
#pragma once

#include "node.h"
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One finger; `view` is in view coordinates (points, origin top left).
struct Touch {
    int id { 0 };
    Vec2 view;
};

// Where a set of touches is in its life: put down, moved, lifted, or taken away by the system.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Layer : public Node {
public:
    explicit Layer(Engine& engine);
    [[nodiscard]] NodeKind kind() const override { return NodeKind::Layer; }
    [[nodiscard]] std::string describe() const override { return std::string(className()); }
    [[nodiscard]] virtual std::string_view className() const = 0;

    // The layer base's own set-up: covers the window.
    void initLayer();

    void setTouches(Switch s) { m_touches = s == Switch::On; }
    [[nodiscard]] bool touchesEnabled() const { return m_touches; }
    void setBackKey(Switch s) { m_backKey = s == Switch::On; }
    [[nodiscard]] bool backKeyEnabled() const { return m_backKey; }

    virtual void touchesBegan(std::span<const Touch>) { }
    virtual void touchesMoved(std::span<const Touch>) { }
    virtual void touchesEnded(std::span<const Touch>) { }
    virtual void touchesCancelled(std::span<const Touch>) { }
    virtual void backKeyPressed() { }

    // Appends " key=value" pairs that describe the game state of this layer (for `state` lines).
    virtual void describeState(std::string&) const { }

private:
    bool m_touches { false };
    bool m_backKey { false };
};

}
