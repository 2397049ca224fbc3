/*
 * Runs timed calls, actions and node updates, a frame at a time. The three classes share no state
 * but follow the same rule: code run during a pass may add or remove entries, so a removal from
 * the list being walked only marks the entry, and marked ones are erased once the pass is over.
 */
#include "engine/scheduler.h"

#include "engine/actions.h"
#include "engine/node.h"
#include <algorithm>

namespace engine {

void Scheduler::add(Node* target, const std::string& key, std::int64_t afterFrames, std::int64_t repeatFrames,
    std::function<void()> call, WhenLeaving whenLeaving)
{
    // With the clock at 10 and afterFrames 3, due is 13: the third runFrame from now.
    m_entries.push_back(
        { target, key, m_now + afterFrames, repeatFrames, std::move(call), whenLeaving, true });
}

bool Scheduler::has(const Node* target, const std::string& key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
        [&](const Entry& e) { return e.alive && e.target == target && e.key == key; });
}

void Scheduler::removeTarget(const Node* target)
{
    for (auto& e : m_entries) {
        if (e.target == target)
            e.alive = false;
    }
}

std::size_t Scheduler::runFrame(const Leaving& leaving)
{
    std::int64_t frame = ++m_now;
    std::size_t ran = 0;
    // Calls may schedule further calls: those land at the end and are looked at next frame at the
    // earliest, since nothing is due before frame + 1.
    std::size_t count = m_entries.size();
    // Indexed rather than iterated, because a call that adds an entry can make the vector
    // reallocate.
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_entries[i].alive || m_entries[i].due != frame)
            continue;
        // Asked per call: an earlier call of this frame may have asked to replace the scene.
        bool gone = leaving && m_entries[i].target && leaving(*m_entries[i].target);
        if (gone && m_entries[i].whenLeaving == WhenLeaving::Dropped) {
            m_entries[i].alive = false;
            continue;
        }
        // The call runs from a local, since growth of m_entries would otherwise destroy the
        // function in the middle of its own run. A one-shot entry is marked dead before its call,
        // so has() no longer counts it while it runs.
        std::function<void()> call;
        if (m_entries[i].repeat > 0) {
            // Stepped from the old due frame: 13 with a repeat of 5 gives 18.
            m_entries[i].due += m_entries[i].repeat;
            call = m_entries[i].call;
        } else {
            m_entries[i].alive = false;
            call = std::move(m_entries[i].call);
        }
        m_inLeavingCall = gone;
        call();
        m_inLeavingCall = false;
        ++ran;
    }
    std::erase_if(m_entries, [](const Entry& e) { return !e.alive; });
    return ran;
}

std::int64_t Scheduler::framesToNextCall() const
{
    std::int64_t next = -1;
    for (const Entry& e : m_entries) {
        std::int64_t frames = std::max<std::int64_t>(1, e.due - m_now);
        if (e.alive && (next < 0 || frames < next))
            next = frames;
    }
    return next;
}

std::size_t Scheduler::count() const
{
    return std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.alive; });
}

void ActionRunner::add(Node* target, std::unique_ptr<Action> action)
{
    m_added.push_back({ target, std::move(action), false });
}

void ActionRunner::removeTarget(const Node* target)
{
    // Only cleared, as advance may be walking this list; m_added is not walked while actions run,
    // so it can be erased from at once.
    for (auto& r : m_running) {
        if (r.target == target)
            r.target = nullptr;
    }
    std::erase_if(m_added, [&](const Running& r) { return r.target == target; });
}

void ActionRunner::advance(double dt)
{
    // Actions run from the first frame after they were started.
    for (auto& r : m_added)
        m_running.push_back(std::move(r));
    m_added.clear();
    for (auto& r : m_running) {
        if (!r.target)
            continue;
        if (!r.started) {
            r.action->start(*r.target);
            r.started = true;
        }
        // A result of 0 or more ends the action; the null target marks it for the erase below.
        if (r.action->advance(*r.target, dt) >= 0)
            r.target = nullptr;
    }
    std::erase_if(m_running, [](const Running& r) { return !r.target; });
}

void Ticking::add(Node* node)
{
    if (std::find(m_nodes.begin(), m_nodes.end(), node) == m_nodes.end())
        m_nodes.push_back(node);
}

void Ticking::remove(const Node* node)
{
    for (auto& n : m_nodes) {
        if (n == node)
            n = nullptr;
    }
    if (!m_iterating)
        std::erase(m_nodes, nullptr);
}

void Ticking::advance(double dt)
{
    m_iterating = true;
    // The size is read anew each turn, so a node added by an update() gets its own update in this
    // same pass.
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i])
            m_nodes[i]->update(dt);
    }
    m_iterating = false;
    std::erase(m_nodes, nullptr);
}

std::size_t Ticking::count() const
{
    return std::count_if(m_nodes.begin(), m_nodes.end(), [](const Node* n) { return n != nullptr; });
}

}
