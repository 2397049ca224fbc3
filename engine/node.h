// A node of the scene graph: a position, a box, a scale, an opacity and the children it owns.
// Children are kept in drawing order (z-order, then order of adding). A node belongs to the
// engine it is made with, which must outlive it; its timers and actions live in that engine and
// die with the node.
#pragma once

#include "geometry.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Engine;
class Menu;

enum class NodeKind { Node, Scene, Layer, Sprite, Label, Menu, MenuItem, Particles };

// What a pending call does once its node's scene is on its way out (its replacement asked for,
// or fading out): dropped, or run all the same. Only a call that starts nothing in the scene
// (a host command, a sound, a setting) should run; it cannot replace the scene.
enum class WhenLeaving { Dropped, Runs };

class Node {
public:
    explicit Node(Engine& engine);
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The engine this node was made with: its timers, actions and services.
    [[nodiscard]] Engine& engine() const { return *m_engine; }

    [[nodiscard]] virtual NodeKind kind() const { return NodeKind::Node; }
    // The text a dump shows for the node: image file, label text, definition file or class name.
    [[nodiscard]] virtual std::string describe() const { return {}; }

    // Takes ownership and returns the child for the caller to keep as a plain pointer.
    template <class T> T* addChild(std::unique_ptr<T> child, int z = 0)
    {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    [[nodiscard]] Node* parent() const { return m_parent; }
    // In drawing order: ascending z, equal z in order of adding.
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
    // The children that can draw anything now, in drawing order: shown, not shrunk to nothing, not
    // fully transparent, not a finished effect. Kept up to date as those settings change, so a
    // walk over a scene costs what it draws, however much a long game has left behind.
    [[nodiscard]] const std::vector<Node*>& drawableChildren() const;

    // Every menu below this node in depth-first order (children in drawing order, a menu before
    // what it holds). Kept as nodes are added, so finding them follows only the branches that
    // hold a menu, however many other nodes a long game has left behind.
    [[nodiscard]] std::vector<Menu*> menus() const;

    void setPosition(Vec2 p) { m_position = p; }
    [[nodiscard]] Vec2 position() const { return m_position; }
    void setScale(float s);
    void setScaleX(float s);
    void setScaleY(float s);
    [[nodiscard]] float scaleX() const { return m_scaleX; }
    [[nodiscard]] float scaleY() const { return m_scaleY; }
    void setOpacity(std::uint8_t o);
    [[nodiscard]] std::uint8_t opacity() const { return m_opacity; }
    void setVisible(Switch v);
    [[nodiscard]] bool isVisible() const { return m_visible; }
    // Anchor as a fraction of the content size; (0.5, 0.5), the centre, by default.
    void setAnchor(Vec2 a) { m_anchor = a; }
    [[nodiscard]] Vec2 anchor() const { return m_anchor; }
    void setContentSize(Size s) { m_contentSize = s; }
    [[nodiscard]] Size contentSize() const { return m_contentSize; }
    [[nodiscard]] int z() const { return m_z; }

    // The box in the parent's coordinates after position, anchor and scale.
    [[nodiscard]] Rect boundingBox() const;
    // Conversions between this node's content coordinates and the scene's.
    [[nodiscard]] Vec2 toScene(Vec2 local) const;
    [[nodiscard]] Vec2 fromScene(Vec2 scenePoint) const;
    // Product of this node's and its ancestors' scales; 0 means the node is shrunk away.
    [[nodiscard]] float sceneScaleX() const;
    [[nodiscard]] float sceneScaleY() const;
    [[nodiscard]] bool isShownInScene() const; // visible with all ancestors and no zero scale

    // Runs an action on this node from the next frame on.
    void runAction(std::unique_ptr<Action> action);
    // A repeating call every `interval` seconds, first one `interval` after now.
    void schedule(const std::string& key, double interval, std::function<void()> call);
    // A one-shot call after `delay` seconds. While a call with the same key is pending on this
    // node, a further request adds nothing and keeps the first call's time.
    void scheduleOnce(const std::string& key, double delay, std::function<void()> call,
        WhenLeaving whenLeaving = WhenLeaving::Dropped);
    [[nodiscard]] bool isScheduled(const std::string& key) const;

    // Per-frame work for nodes registered with the engine's ticking list (particle systems).
    virtual void update(double) { }

    // Number of nodes in this subtree, this one included.
    [[nodiscard]] std::size_t subtreeSize() const;

protected:
    // False for a node that has nothing more to draw of its own kind (a finished effect).
    [[nodiscard]] virtual bool hasContentToDraw() const { return true; }
    // Subclasses call this when hasContentToDraw() changes.
    void drawStateChanged();

private:
    void adopt(std::unique_ptr<Node> child, int z);
    [[nodiscard]] bool canDraw() const;
    template <class Change> void changeDrawState(Change change);
    void refreshDrawable(Node* child);
    [[nodiscard]] bool holdsMenus() const;
    // The order of m_children among siblings: by z-order, then order of adding.
    [[nodiscard]] static bool drawsBefore(const Node* a, const Node* b);
    void keepMenuBranch(Node* child);
    void collectMenus(std::vector<Menu*>& out) const;

    Engine* m_engine;
    Node* m_parent { nullptr };
    std::vector<std::unique_ptr<Node>> m_children;
    Vec2 m_position;
    Vec2 m_anchor { 0.5f, 0.5f };
    Size m_contentSize;
    float m_scaleX { 1 };
    float m_scaleY { 1 };
    std::uint8_t m_opacity { 255 };
    bool m_visible { true };
    int m_z { 0 };
    // The place among its siblings' equal z-orders: the order of adding.
    std::uint64_t m_addedAs { 0 };
    std::uint64_t m_nextAdded { 0 };
    // Menus below this node, and the children that are or hold one, in drawing order.
    std::size_t m_menusBelow { 0 };
    std::vector<Node*> m_menuBranches;
    bool m_hasEngineState { false };
    mutable bool m_drawableDirty { true };
    mutable std::vector<Node*> m_drawable;
};

}
