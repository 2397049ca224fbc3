// The engine's input dispatch: touch sets and the back key, from a back end or the driver to the
// running scene's menus and layer.
#include "engine/engine.h"

#include "engine/menu.h"
#include "engine/scene.h"
#include <vector>

namespace engine {

// Turns raw touch sets into menu taps or layer calls, and passes the back key to the running
// scene's layer. Every touch entry point ends in dispatchTouches(), which sorts each finger: one
// that begins on a menu item is claimed in m_claimedTouches and stays with that item until it ends
// or is cancelled, and the rest go to the layer as one set after the loop. Because later phases
// look only at the claim, a touch must begin before it can move or activate an item.
void Engine::dispatchTouches(std::span<const Touch> touches, TouchPhase phase)
{
    // Counted before the checks, so an ignored set still raises it.
    ++m_changes;
    // A scene on its way out (a swap is pending or a fade runs) takes no more input, so that
    // nothing it starts can outlive it.
    if (m_ended || !m_running || m_outgoing || m_pending || touches.empty())
        return;
    std::vector<Touch> forLayer;
    std::vector<Menu*> menus;
    // Gathered once for the whole set; later phases go by the claims and need no menus.
    if (phase == TouchPhase::Began)
        menus = m_running->menus();
    for (const Touch& t : touches) {
        Vec2 gl = toGl(t.view);
        auto claim = m_claimedTouches.find(t.id);
        if (phase == TouchPhase::Began) {
            // An id that begins again while still claimed lets go of its old item first, which
            // would otherwise stay selected.
            if (claim != m_claimedTouches.end()) {
                claim->second->setSelected(false);
                m_claimedTouches.erase(claim);
            }
            MenuItem* hit = nullptr;
            // menus() gives drawing order, so walking it backwards asks the menu drawn last first.
            for (auto it = menus.rbegin(); it != menus.rend() && !hit; ++it)
                hit = (*it)->itemAt(gl);
            if (hit) {
                hit->setSelected(true);
                m_claimedTouches[t.id] = hit;
                continue;
            }
            forLayer.push_back(t);
            continue;
        }
        if (claim == m_claimedTouches.end()) {
            forLayer.push_back(t);
            continue;
        }
        MenuItem* item = claim->second;
        // The menu is asked again, so an item hidden or covered by a sibling since the touch began
        // does not count as under the finger.
        auto* menu = item->parent() && item->parent()->kind() == NodeKind::Menu
            ? static_cast<Menu*>(item->parent())
            : nullptr;
        bool over = menu && menu->itemAt(gl) == item;
        if (phase == TouchPhase::Moved) {
            item->setSelected(over);
            continue;
        }
        item->setSelected(false);
        // The claim goes before activate() runs, so the handler finds no claim left for this
        // touch.
        m_claimedTouches.erase(claim);
        if (phase == TouchPhase::Ended && over)
            item->activate();
    }
    if (forLayer.empty())
        return;
    Layer* layer = m_running->layer();
    // Checked after the loop, so menus work even when the layer takes no touches.
    if (!layer || !layer->touchesEnabled())
        return;
    switch (phase) {
    case TouchPhase::Began:
        layer->touchesBegan(forLayer);
        break;
    case TouchPhase::Moved:
        layer->touchesMoved(forLayer);
        break;
    case TouchPhase::Ended:
        layer->touchesEnded(forLayer);
        break;
    case TouchPhase::Cancelled:
        layer->touchesCancelled(forLayer);
        break;
    }
}

void Engine::touchesBegan(std::span<const Touch> touches)
{
    dispatchTouches(touches, TouchPhase::Began);
}
void Engine::touchesMoved(std::span<const Touch> touches)
{
    dispatchTouches(touches, TouchPhase::Moved);
}
void Engine::touchesEnded(std::span<const Touch> touches)
{
    dispatchTouches(touches, TouchPhase::Ended);
}
void Engine::touchesCancelled(std::span<const Touch> touches)
{
    dispatchTouches(touches, TouchPhase::Cancelled);
}
void Engine::touches(TouchPhase phase, std::span<const Touch> touches)
{
    dispatchTouches(touches, phase);
}

bool Engine::backKey()
{
    ++m_changes;
    // False tells the caller that no layer took the key.
    if (m_ended || !m_running || m_outgoing || m_pending)
        return false;
    Layer* layer = m_running->layer();
    if (!layer || !layer->backKeyEnabled())
        return false;
    layer->backKeyPressed();
    return true;
}

}
