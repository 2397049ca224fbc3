// The engine's per-frame machinery: timers, running actions and ticking nodes.
// Time is counted in whole frames so that a delay of 0.3 s or 1.0 s lands on its exact frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Action;
class Node;
enum class WhenLeaving;

class Scheduler {
public:
    // The first call comes `afterFrames` running frames from now; `repeatFrames` 0 means once.
    void add(Node* target, const std::string& key, std::int64_t afterFrames, std::int64_t repeatFrames,
        std::function<void()> call, WhenLeaving whenLeaving);
    [[nodiscard]] bool has(const Node* target, const std::string& key) const;
    void removeTarget(const Node* target);
    // Whether a target's scene is on its way out (its replacement has been asked for).
    using Leaving = std::function<bool(const Node& target)>;
    // Advances the scheduler's own clock by one running frame (paused frames do not count) and
    // runs every call due then, in order of scheduling. A due call whose target `leaving` names,
    // asked just before the call would run, is dropped instead, repeating or not, unless it was
    // added to run when leaving. Returns how many calls ran.
    std::size_t runFrame(const Leaving& leaving = {});
    // Running frames until the next call is due (1: the next frame), or -1 when none is waiting.
    [[nodiscard]] std::int64_t framesToNextCall() const;
    // Whether the call running now is one of a scene on its way out.
    [[nodiscard]] bool inLeavingCall() const { return m_inLeavingCall; }
    [[nodiscard]] std::size_t count() const;

private:
    struct Entry {
        Node* target;
        std::string key;
        std::int64_t due;
        std::int64_t repeat; // 0 for a one-shot call
        std::function<void()> call;
        WhenLeaving whenLeaving;
        bool alive;
    };
    std::vector<Entry> m_entries;
    std::int64_t m_now { 0 };
    bool m_inLeavingCall { false };
};

class ActionRunner {
public:
    void add(Node* target, std::unique_ptr<Action> action);
    void removeTarget(const Node* target);
    void advance(double dt);
    // Actions running or started to run from the next frame.
    [[nodiscard]] std::size_t count() const { return m_running.size() + m_added.size(); }

private:
    struct Running {
        Node* target;
        std::unique_ptr<Action> action;
        bool started;
    };
    std::vector<Running> m_running;
    std::vector<Running> m_added;
};

// Nodes whose update() runs every unpaused frame; a node leaves the list itself when it has
// nothing more to do, so finished work costs nothing.
class Ticking {
public:
    void add(Node* node);
    void remove(const Node* node);
    void advance(double dt);
    [[nodiscard]] std::size_t count() const;

private:
    std::vector<Node*> m_nodes;
    bool m_iterating { false };
};

}
