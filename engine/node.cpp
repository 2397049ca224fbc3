#include "engine/node.h"

#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/scheduler.h"
#include <algorithm>

namespace engine {

Node::Node() = default;

Node::~Node()
{
    // Children go first (members), but timers and actions of this node must never outlive it.
    if (m_hasEngineState && Engine::exists()) {
        Engine& e = Engine::current();
        e.scheduler().removeTarget(this);
        e.actions().removeTarget(this);
        e.ticking().remove(this);
    }
}

void Node::adopt(std::unique_ptr<Node> child, int z)
{
    if (!child)
        return;
    child->m_parent = this;
    child->m_z = z;
    // Keep drawing order: after every child with a z-order at or below this one.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), z,
        [](int value, const std::unique_ptr<Node>& c) { return value < c->m_z; });
    m_children.insert(at, std::move(child));
    m_drawableDirty = true;
}

bool Node::canDraw() const
{
    return m_visible && m_scaleX != 0 && m_scaleY != 0 && m_opacity != 0 && hasContentToDraw();
}

template <class Change> void Node::changeDrawState(Change change)
{
    bool before = canDraw();
    change();
    if (m_parent && before != canDraw())
        m_parent->m_drawableDirty = true;
}

void Node::drawStateChanged()
{
    if (m_parent)
        m_parent->m_drawableDirty = true;
}

void Node::setScale(float s)
{
    changeDrawState([&] { m_scaleX = m_scaleY = s; });
}

void Node::setScaleX(float s)
{
    changeDrawState([&] { m_scaleX = s; });
}

void Node::setScaleY(float s)
{
    changeDrawState([&] { m_scaleY = s; });
}

void Node::setOpacity(std::uint8_t o)
{
    changeDrawState([&] { m_opacity = o; });
}

void Node::setVisible(Switch v)
{
    changeDrawState([&] { m_visible = v == Switch::On; });
}

const std::vector<Node*>& Node::drawableChildren() const
{
    if (m_drawableDirty) {
        m_drawable.clear();
        for (auto& child : m_children) {
            if (child->canDraw())
                m_drawable.push_back(child.get());
        }
        m_drawableDirty = false;
    }
    return m_drawable;
}

Rect Node::boundingBox() const
{
    float w = m_contentSize.width * m_scaleX;
    float h = m_contentSize.height * m_scaleY;
    float x0 = m_position.x - m_anchor.x * w;
    float y0 = m_position.y - m_anchor.y * h;
    Rect r { x0, y0, x0 + w, y0 + h };
    if (r.x1 < r.x0)
        std::swap(r.x0, r.x1);
    if (r.y1 < r.y0)
        std::swap(r.y0, r.y1);
    return r;
}

Vec2 Node::toScene(Vec2 local) const
{
    Vec2 p = local;
    for (const Node* n = this; n; n = n->m_parent) {
        if (n->kind() == NodeKind::Scene && !n->m_parent)
            break;
        p.x = n->m_position.x + (p.x - n->m_anchor.x * n->m_contentSize.width) * n->m_scaleX;
        p.y = n->m_position.y + (p.y - n->m_anchor.y * n->m_contentSize.height) * n->m_scaleY;
    }
    return p;
}

Vec2 Node::fromScene(Vec2 scenePoint) const
{
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->m_parent) {
        if (n->kind() == NodeKind::Scene && !n->m_parent)
            break;
        chain.push_back(n);
    }
    Vec2 p = scenePoint;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        float sx = n->m_scaleX == 0 ? 0 : 1 / n->m_scaleX;
        float sy = n->m_scaleY == 0 ? 0 : 1 / n->m_scaleY;
        p.x = (p.x - n->m_position.x) * sx + n->m_anchor.x * n->m_contentSize.width;
        p.y = (p.y - n->m_position.y) * sy + n->m_anchor.y * n->m_contentSize.height;
    }
    return p;
}

float Node::sceneScaleX() const
{
    float s = 1;
    for (const Node* n = this; n; n = n->m_parent)
        s *= n->m_scaleX;
    return s;
}

float Node::sceneScaleY() const
{
    float s = 1;
    for (const Node* n = this; n; n = n->m_parent)
        s *= n->m_scaleY;
    return s;
}

bool Node::isShownInScene() const
{
    for (const Node* n = this; n; n = n->m_parent) {
        if (!n->m_visible || n->m_scaleX == 0 || n->m_scaleY == 0)
            return false;
    }
    return true;
}

void Node::runAction(std::unique_ptr<Action> action)
{
    if (!action)
        return;
    m_hasEngineState = true;
    Engine::current().actions().add(this, std::move(action));
}

void Node::schedule(const std::string& key, double interval, std::function<void()> call)
{
    Engine& e = Engine::current();
    m_hasEngineState = true;
    std::int64_t every = std::max<std::int64_t>(1, e.framesFor(interval));
    e.scheduler().add(this, key, every, every, std::move(call));
}

void Node::scheduleOnce(const std::string& key, double delay, std::function<void()> call)
{
    Engine& e = Engine::current();
    if (e.scheduler().has(this, key))
        return;
    m_hasEngineState = true;
    std::int64_t after = std::max<std::int64_t>(1, e.framesFor(delay));
    e.scheduler().add(this, key, after, 0, std::move(call));
}

bool Node::isScheduled(const std::string& key) const
{
    return m_hasEngineState && Engine::exists() && Engine::current().scheduler().has(this, key);
}

std::size_t Node::subtreeSize() const
{
    std::size_t n = 1;
    for (auto& c : m_children)
        n += c->subtreeSize();
    return n;
}

}
