// Timed changes of a node: scale-to, move-to, fade-out and sequences of them.
// They advance with the frame loop, stand still while the engine is paused, and a zero-length
// action completes on its first step.
#pragma once

#include "geometry.h"
#include <memory>
#include <vector>

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;
    virtual void start(Node& target) = 0;
    // Advances by `dt` seconds; returns the seconds left over once the action is done, or a
    // negative number while it still runs.
    virtual double advance(Node& target, double dt) = 0;
};

std::unique_ptr<Action> scaleTo(double duration, float scale);
std::unique_ptr<Action> moveTo(double duration, Vec2 point);
std::unique_ptr<Action> fadeOut(double duration);
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> steps);

template <class... A> std::unique_ptr<Action> sequence(std::unique_ptr<A>... steps)
{
    std::vector<std::unique_ptr<Action>> v;
    (v.push_back(std::move(steps)), ...);
    return sequence(std::move(v));
}

}
