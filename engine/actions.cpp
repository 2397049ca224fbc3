/*
 * Changes a node over time by blending from the values it had at the start towards a fixed end.
 * Interval turns elapsed time into a progress and hands it to its subclass's apply, while Sequence
 * runs its steps in turn and passes unused time along. Call start once before the first advance,
 * as it captures the starting values; Sequence does this for its own steps. Elapsed time and the
 * current step are never reset, so an action object serves one run.
 */
#include "engine/actions.h"

#include "engine/node.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// An action over a fixed duration; subclasses set the node for a progress of 0..1.
class Interval : public Action {
public:
    explicit Interval(double duration)
        : m_duration(std::max(0.0, duration))
    {
    }
    double advance(Node& target, double dt) override
    {
        m_elapsed += dt;
        // A tiny tolerance so that 30 frames of 1/60 s complete an action of 0.5 s on frame 30.
        bool done = m_elapsed >= m_duration - 1e-9;
        // A zero duration is done at once and gets progress 1, which also avoids dividing by zero.
        double t = done || m_duration <= 0 ? 1.0 : m_elapsed / m_duration;
        apply(target, static_cast<float>(t));
        // The tolerance can end an action a hair early, making the difference slightly negative;
        // unclamped, that would read as still running. A 0.5 second action at 0.51 returns 0.01.
        return done ? std::max(0.0, m_elapsed - m_duration) : -1.0;
    }

protected:
    virtual void apply(Node& target, float t) = 0;

private:
    double m_duration;
    double m_elapsed { 0 };
};

class ScaleTo final : public Interval {
public:
    ScaleTo(double duration, float scale)
        : Interval(duration)
        , m_end(scale)
    {
    }
    void start(Node& target) override
    {
        m_startX = target.scaleX();
        m_startY = target.scaleY();
    }
    void apply(Node& target, float t) override
    {
        // The last step sets the end value itself, so no rounding from the blend remains. Before
        // that the axes blend separately: from 1 to 2 at progress 0.25 gives 1.25.
        if (t >= 1) {
            target.setScale(m_end);
            return;
        }
        target.setScaleX(m_startX + (m_end - m_startX) * t);
        target.setScaleY(m_startY + (m_end - m_startY) * t);
    }

private:
    float m_end;
    float m_startX { 1 };
    float m_startY { 1 };
};

class MoveTo final : public Interval {
public:
    MoveTo(double duration, Vec2 point)
        : Interval(duration)
        , m_end(point)
    {
    }
    // Read when the move begins, not when it is built, so a second move in a sequence sets off
    // from where the first ended.
    void start(Node& target) override { m_start = target.position(); }
    void apply(Node& target, float t) override
    {
        if (t >= 1) {
            target.setPosition(m_end);
            return;
        }
        target.setPosition({ m_start.x + (m_end.x - m_start.x) * t, m_start.y + (m_end.y - m_start.y) * t });
    }

private:
    Vec2 m_end;
    Vec2 m_start;
};

class FadeOut final : public Interval {
public:
    explicit FadeOut(double duration)
        : Interval(duration)
    {
    }
    void start(Node& target) override { m_start = target.opacity(); }
    void apply(Node& target, float t) override
    {
        // Fades from the opacity found at the start, not from full: 200 at progress 0.25 becomes
        // 150.
        target.setOpacity(static_cast<std::uint8_t>(std::lround(m_start * (1 - t))));
    }

private:
    float m_start { 255 };
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<std::unique_ptr<Action>> steps)
        : m_steps(std::move(steps))
    {
    }
    void start(Node&) override { }
    double advance(Node& target, double dt) override
    {
        // Time left over by a finished step carries into the next one within the same frame.
        double left = dt;
        // With steps of 0.2 and 0.5 seconds and a dt of 0.3, the first returns 0.1, the second
        // starts and advances by that 0.1, and the sequence reports it is still running. With no
        // steps left, all of dt is returned.
        while (m_current < m_steps.size()) {
            Action& step = *m_steps[m_current];
            if (!m_stepStarted) {
                step.start(target);
                m_stepStarted = true;
            }
            double over = step.advance(target, left);
            if (over < 0)
                return -1.0;
            left = over;
            ++m_current;
            m_stepStarted = false;
        }
        return left;
    }

private:
    std::vector<std::unique_ptr<Action>> m_steps;
    std::size_t m_current { 0 };
    bool m_stepStarted { false };
};

}

std::unique_ptr<Action> scaleTo(double duration, float scale)
{
    return std::make_unique<ScaleTo>(duration, scale);
}
std::unique_ptr<Action> moveTo(double duration, Vec2 point)
{
    return std::make_unique<MoveTo>(duration, point);
}
std::unique_ptr<Action> fadeOut(double duration)
{
    return std::make_unique<FadeOut>(duration);
}
std::unique_ptr<Action> sequence(std::vector<std::unique_ptr<Action>> steps)
{
    // Null steps are dropped here because advance dereferences each one unchecked.
    std::erase(steps, nullptr);
    return std::make_unique<Sequence>(std::move(steps));
}

}
