/*
 * Keeps the scene graph's order, derived lists and transforms in step as nodes are added and
 * changed. adopt() places a child in drawing order, then updates two lists of plain pointers to
 * owned children: those that can draw, and those that are or hold a menu, with menu counts carried
 * up to the root. Setters that affect drawing go through changeDrawState(), which tells the parent
 * only when the answer of canDraw() flips. Timers and actions are registered with the engine under
 * the node's address, and the destructor removes them.
 */
#include "engine/node.h"

#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/scheduler.h"
#include <algorithm>

namespace engine {

Node::Node(Engine& engine)
    : m_engine(&engine)
{
}

Node::~Node()
{
    // Children go first (members), but timers and actions of this node must never outlive it.
    if (m_hasEngineState) {
        // All three know the node by its address, which is about to become invalid.
        m_engine->scheduler().removeTarget(this);
        m_engine->actions().removeTarget(this);
        m_engine->ticking().remove(this);
    }
}

void Node::adopt(std::unique_ptr<Node> child, int z)
{
    if (!child)
        return;
    // Parent, z-order and adding number must be set before refreshDrawable() and keepMenuBranch(),
    // which sort by them.
    child->m_parent = this;
    child->m_z = z;
    // Keep drawing order: after every child with a z-order at or below this one.
    auto at = std::upper_bound(m_children.begin(), m_children.end(), z,
        [](int value, const std::unique_ptr<Node>& c) { return value < c->m_z; });
    // Breaks ties in drawsBefore(), so the derived lists agree with m_children: with z-orders 0,
    // 0, 5, a new child of z 0 goes third in each full order.
    child->m_addedAs = m_nextAdded++;
    Node* raw = child.get();
    m_children.insert(at, std::move(child));
    refreshDrawable(raw);

    // The child may bring a subtree of its own: a plain node already holding two menus adds 2, a
    // menu holding none adds 1.
    const std::size_t menus = raw->m_menusBelow + (raw->kind() == NodeKind::Menu ? 1 : 0);
    if (menus == 0)
        return;
    keepMenuBranch(raw);
    for (Node* n = this; n; n = n->m_parent) {
        // Read before the count grows. An ancestor that already held menus is in its parent's
        // branch list, and adding it again would make menus() return its menus twice.
        const bool held = n->holdsMenus();
        n->m_menusBelow += menus;
        if (!held && n->m_parent)
            n->m_parent->keepMenuBranch(n);
    }
}

bool Node::holdsMenus() const
{
    return m_menusBelow > 0 || kind() == NodeKind::Menu;
}

void Node::keepMenuBranch(Node* child)
{
    m_menuBranches.insert(
        std::upper_bound(m_menuBranches.begin(), m_menuBranches.end(), child, drawsBefore), child);
}

bool Node::drawsBefore(const Node* a, const Node* b)
{
    return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_addedAs < b->m_addedAs;
}

std::vector<Menu*> Node::menus() const
{
    std::vector<Menu*> out;
    // The count is exact, so the list never has to grow while it is filled.
    out.reserve(m_menusBelow);
    collectMenus(out);
    return out;
}

void Node::collectMenus(std::vector<Menu*>& out) const
{
    for (Node* child : m_menuBranches) {
        if (child->kind() == NodeKind::Menu)
            out.push_back(static_cast<Menu*>(child));
        child->collectMenus(out);
    }
}

bool Node::canDraw() const
{
    return m_visible && m_scaleX != 0 && m_scaleY != 0 && m_opacity != 0 && hasContentToDraw();
}

template <class Change> void Node::changeDrawState(Change change)
{
    // Only a flip matters: opacity going from 200 to 100 leaves the parent's list alone, going to
    // 0 takes the child out.
    bool before = canDraw();
    change();
    if (m_parent && before != canDraw())
        m_parent->refreshDrawable(this);
}

void Node::drawStateChanged()
{
    // The earlier answer is not known here, but refreshDrawable() does nothing when the list
    // already agrees.
    if (m_parent)
        m_parent->refreshDrawable(this);
}

void Node::refreshDrawable(Node* child)
{
    // A list already up to date takes or drops the one child in its place, so a node with many
    // children that cannot draw never walks them all again.
    if (m_drawableDirty)
        return;
    // Siblings never compare equal, so this finds the child's own entry or the exact place where
    // it belongs.
    auto at = std::lower_bound(m_drawable.begin(), m_drawable.end(), child, drawsBefore);
    const bool listed = at != m_drawable.end() && *at == child;
    const bool draws = child->canDraw();
    if (draws && !listed)
        m_drawable.insert(at, child);
    else if (!draws && listed)
        m_drawable.erase(at);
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
    // The full walk happens once, on the first request; after that refreshDrawable() keeps the
    // list current.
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
    // A negative scale turns the box over: width 10, scale -1, anchor 0 at x 5 gives 5 to -5,
    // which contains() would never match until swapped.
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
        // Scene coordinates are those inside the root scene, so its own position and scale are
        // left out.
        if (n->kind() == NodeKind::Scene && !n->m_parent)
            break;
        // Scales about the anchor: with width 100, anchor 0.5, scale 2 and position 300, local x
        // 100 becomes 300 + (100 - 50) * 2 = 400.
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
    // Undoes toScene() from the outermost node inwards, the reverse of the order in which it was
    // applied.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        // A zero scale has no inverse; using 0 avoids the division and puts every point on the
        // anchor.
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
    // Unlike toScene(), this takes in the root scene's scale too.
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
        // Opacity plays no part, so a fully transparent node still counts as shown.
        if (!n->m_visible || n->m_scaleX == 0 || n->m_scaleY == 0)
            return false;
    }
    return true;
}

void Node::runAction(std::unique_ptr<Action> action)
{
    if (!action)
        return;
    // Without this flag the destructor would leave the action registered for a dead node.
    m_hasEngineState = true;
    m_engine->actions().add(this, std::move(action));
}

void Node::schedule(const std::string& key, double interval, std::function<void()> call)
{
    Engine& e = *m_engine;
    m_hasEngineState = true;
    // At least one frame, so an interval of 0 still waits for the next one. The value is passed
    // twice, as first wait and as repeat.
    std::int64_t every = std::max<std::int64_t>(1, e.framesFor(interval));
    e.scheduler().add(this, key, every, every, std::move(call), WhenLeaving::Dropped);
}

void Node::scheduleOnce(
    const std::string& key, double delay, std::function<void()> call, WhenLeaving whenLeaving)
{
    Engine& e = *m_engine;
    if (e.scheduler().has(this, key))
        return;
    m_hasEngineState = true;
    std::int64_t after = std::max<std::int64_t>(1, e.framesFor(delay));
    // The 0 in the repeat's place makes this a one-shot call.
    e.scheduler().add(this, key, after, 0, std::move(call), whenLeaving);
}

bool Node::isScheduled(const std::string& key) const
{
    // The flag answers for nodes that never registered anything, without asking the scheduler.
    return m_hasEngineState && m_engine->scheduler().has(this, key);
}

std::size_t Node::subtreeSize() const
{
    std::size_t n = 1;
    for (auto& c : m_children)
        n += c->subtreeSize();
    return n;
}

}
