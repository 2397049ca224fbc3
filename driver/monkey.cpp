/*
 * Plays a seeded stream of random touches, key presses, lifecycle calls and waits against a
 * driver, and stops at the first broken rule. The run loop picks an event by weight, plays it, and
 * asks the checker for a verdict. What the game writes to the trace goes to the checker after each
 * step and is then cleared, so a line is counted once. When the game ends, a new driver replaces
 * the old one, while the random stream, the checker's totals and the failure gate carry on.
 */
#include "driver/monkey.h"

#include "driver/driver.h"
#include "driver/monkey_checks.h"
#include "driver/monkey_random.h"
#include "engine/engine.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "shell/entry.h"
#include "shell/scenes.h"
#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace driver {

namespace {

using engine::TouchPhase;
using monkey::Rng;
using monkey::Target;
using monkey::TargetKind;

// Signed, because the native start-up event also passes zero and negative sizes.
struct WindowSize {
    int width;
    int height;
};

// Later sessions run in other windows, so that scaling is exercised too.
constexpr std::array<WindowSize, 8> sessionSizes { { { 1024, 768 }, { 2048, 1536 }, { 1536, 768 },
    { 800, 480 }, { 768, 1024 }, { 320, 240 }, { 1, 1 }, { 1024, 1 } } };

enum class EventKind { AimedTap, Tap, Drag, Fingers, Dangling, Back, Lifecycle, NativeInit, Wait };

class Monkey {
public:
    explicit Monkey(const MonkeyOptions& options)
        : m_options(options)
        , m_rng(options.seed)
        , m_gate(options.failures)
    {
    }

    int run();

private:
    void startSession();
    void observe();
    void stepFrames(std::int64_t frames);
    void note(std::string text);
    [[nodiscard]] EventKind pick();
    void play(EventKind kind);
    // A point to touch, in window points with the origin top left (as the platform delivers).
    [[nodiscard]] engine::Vec2 anywhere();
    [[nodiscard]] engine::Vec2 aimed(std::string* what);
    void touches(engine::TouchPhase phase, const std::vector<engine::Touch>& set);
    void lifecycle();
    void report(double seconds) const;
    [[nodiscard]] engine::Engine& engine() { return m_host->engine(); }

    MonkeyOptions m_options;
    // One stream serves window sizes, event kinds and points, so an added or dropped draw shifts
    // everything after it and a known seed no longer replays the same run.
    Rng m_rng;
    engine::AcquisitionGate m_gate; // outlives every session's driver
    std::unique_ptr<Driver> m_host;
    monkey::Checker m_checker;
    WindowSize m_size { 1024, 768 };
    std::int64_t m_event { 0 };
    long m_sessions { 0 };
    std::int64_t m_frames { 0 };
    std::deque<std::string> m_recent; // the last events, for the failure report
    int m_nextTouchId { 1 };
    std::string m_problem; // one an event found by itself, beside the checker's
    std::map<std::string, long> m_itemsAimed; // menu item taps, by handler
};

void Monkey::startSession()
{
    if (m_sessions > 0)
        m_size = m_rng.chance(0.5f) ? sessionSizes[0]
                                    : sessionSizes[std::size_t(m_rng.below(int(sessionSizes.size())))];
    ++m_sessions;
    DriverOptions ho;
    ho.assetRoot = m_options.assetRoot;
    ho.width = m_size.width;
    ho.height = m_size.height;
    // The count is already raised, so with seed 1 the first session's game gets 2 and the second
    // gets 3: different seeds, yet the same ones whenever the run is repeated.
    ho.seed = m_options.seed + std::uint64_t(m_sessions);
    ho.traceOut = nullptr; // lines are kept only until observe() has read them
    if (m_options.failures.kind != engine::FailurePlan::Kind::None)
        ho.gate = &m_gate;
    // The new session's engine is made while the old one still exists; the old goes after.
    m_host = std::make_unique<Driver>(ho);
    // Must come before any line of the new session is observed. The old driver is gone by now, so
    // a new scene may be allocated at an old scene's address, and comparing pointers alone would
    // then carry old finds and misses over.
    m_checker.newSession();
    m_host->start();
    observe();
    char text[64];
    std::snprintf(text, sizeof text, "session %ld at %dx%d", m_sessions, m_size.width, m_size.height);
    note(text);
}

// Without the clear, the next call would count the same misses again and the expected score would
// come out too low.
void Monkey::observe()
{
    m_checker.observeLines(m_host->trace().lines(), engine().runningScene());
    m_host->trace().clear();
}

// The pause state is read before the step and stands for the whole batch: 20 frames begun while
// paused add nothing to the checker's running frames.
void Monkey::stepFrames(std::int64_t frames)
{
    bool paused = engine().isPaused();
    m_host->frames(frames);
    m_frames += frames;
    // Frames first: the checker must see the scene change before the lines of the new scene.
    m_checker.framesStepped(frames, paused, engine().runningScene());
    observe();
}

void Monkey::note(std::string text)
{
    m_recent.push_back("#" + std::to_string(m_event) + " " + std::move(text));
    if (m_recent.size() > 12)
        m_recent.pop_front();
}

EventKind Monkey::pick()
{
    // In the background only lifecycle calls, native start-up calls and waits are drawn, at 65, 15
    // and 20 percent; no touch or key event is played there.
    if (m_checker.backgrounded()) {
        int r = m_rng.below(100);
        return r < 65 ? EventKind::Lifecycle : r < 80 ? EventKind::NativeInit : EventKind::Wait;
    }
    const engine::Scene* scene = engine().runningScene();
    bool inLevel = scene && shell::isLevelSceneName(scene->name());
    bool busy = engine().inTransition() || engine().isPaused();
    // Weights per mille.
    struct Weight {
        EventKind kind;
        int weight;
    };
    const std::array<Weight, 9> weights { {
        { EventKind::AimedTap, 420 },
        { EventKind::Tap, 110 },
        { EventKind::Drag, 50 },
        { EventKind::Fingers, 50 },
        { EventKind::Dangling, 15 },
        { EventKind::Back, inLevel ? 7 : 15 },
        { EventKind::Lifecycle, busy ? 60 : 20 },
        { EventKind::NativeInit, 8 },
        { EventKind::Wait, 300 },
    } };
    // The sum varies with the scene, so it is added up here: 988 in an idle menu scene, 980 in an
    // idle level, and 40 more when busy.
    int total = 0;
    for (auto& w : weights)
        total += w.weight;
    int r = m_rng.below(total);
    // Each weight passed over is taken off r: 500 is not below 420, leaves 80, and 80 is below
    // 110, so it selects a plain tap.
    for (auto& w : weights) {
        if (r < w.weight)
            return w.kind;
        r -= w.weight;
    }
    return EventKind::Wait;
}

engine::Vec2 Monkey::anywhere()
{
    engine::Size w = engine().windowSize();
    // Now and then a point just off the window, as a finger sliding off the edge gives.
    float margin = m_rng.chance(0.05f) ? 0.1f : 0.0f;
    // With the margin, the range widens by a tenth on each side: at a width of 1024, x runs from
    // -102.4 to about 1126.4.
    float x = (m_rng.unit() * (1 + 2 * margin) - margin) * w.width;
    float y = (m_rng.unit() * (1 + 2 * margin) - margin) * w.height;
    return { x, y };
}

// Picks a shown target by weight and returns a point inside its box. With no scene or no shown
// target it falls back to anywhere() and leaves `what` untouched, so the caller's note then names
// nothing.
engine::Vec2 Monkey::aimed(std::string* what)
{
    const engine::Scene* scene = engine().runningScene();
    if (!scene)
        return anywhere();
    monkey::SceneFacts facts = monkey::inspectScene(*scene, true);
    int total = 0;
    // One menu item, one letter and three other sprites weigh 8 + 4 + 3 = 15, so the menu item is
    // chosen about 8 times in 15.
    auto weightOf = [](const Target& t) {
        return t.kind == TargetKind::MenuItem ? 8 : t.kind == TargetKind::Letter ? 4 : 1;
    };
    for (const Target& t : facts.targets)
        total += weightOf(t);
    if (total == 0)
        return anywhere();
    int r = m_rng.below(total);
    const Target* chosen = &facts.targets.back();
    for (const Target& t : facts.targets) {
        if (r < weightOf(t)) {
            chosen = &t;
            break;
        }
        r -= weightOf(t);
    }
    if (chosen->kind == TargetKind::MenuItem)
        ++m_itemsAimed[chosen->name];
    if (what)
        *what = chosen->name;
    // Somewhere inside the box, mostly away from its rim.
    float fx = 0.1f + 0.8f * m_rng.unit();
    float fy = 0.1f + 0.8f * m_rng.unit();
    float glx = chosen->box.x0 + fx * (chosen->box.x1 - chosen->box.x0);
    float gly = chosen->box.y0 + fy * (chosen->box.y1 - chosen->box.y0);
    // Boxes measure y upwards from the bottom while touches measure it down from the top: 100 in a
    // window 768 high becomes 668.
    return { glx, engine().windowSize().height - gly };
}

void Monkey::touches(engine::TouchPhase phase, const std::vector<engine::Touch>& set)
{
    engine().touches(phase, set);
    observe();
}

// The checker's flag must follow the shell calls, because check() demands a paused engine whenever
// the flag is set.
void Monkey::lifecycle()
{
    bool repeat = m_rng.chance(0.15f);
    if (m_checker.backgrounded()) {
        shell::enterForeground(engine());
        m_checker.setBackgrounded(false);
        if (repeat)
            shell::enterForeground(engine());
        note(repeat ? "foreground twice" : "foreground");
    } else {
        shell::enterBackground(engine());
        m_checker.setBackgrounded(true);
        if (repeat) {
            shell::enterBackground(engine());
            note("background twice");
        } else if (m_rng.chance(0.3f)) {
            shell::enterForeground(engine()); // straight back, in the same frame
            m_checker.setBackgrounded(false);
            note("background, foreground");
        } else {
            note("background");
        }
    }
    observe();
}

void Monkey::play(EventKind kind)
{
    char text[160];
    switch (kind) {
    case EventKind::AimedTap: {
        std::string what;
        engine::Vec2 p = aimed(&what);
        std::vector<engine::Touch> set { { 0, p } };
        touches(TouchPhase::Began, set);
        touches(TouchPhase::Ended, set);
        std::snprintf(text, sizeof text, "tap %.1f,%.1f on %s", p.x, p.y, what.c_str());
        note(text);
        break;
    }
    case EventKind::Tap: {
        engine::Vec2 p = anywhere();
        std::vector<engine::Touch> set { { 0, p } };
        touches(TouchPhase::Began, set);
        touches(TouchPhase::Ended, set);
        std::snprintf(text, sizeof text, "tap %.1f,%.1f", p.x, p.y);
        note(text);
        break;
    }
    case EventKind::Drag: {
        std::vector<engine::Touch> set { { 0, m_rng.chance(0.5f) ? aimed(nullptr) : anywhere() } };
        engine::Vec2 from = set[0].view;
        touches(TouchPhase::Began, set);
        // Each move either jumps to a random point or creeps 3 right and 2 up, y being counted
        // downwards. Frames run after about half of them, so the scene can change under a finger
        // that is still down.
        for (int moves = m_rng.between(1, 5); moves > 0; --moves) {
            set[0].view
                = m_rng.chance(0.5f) ? anywhere() : engine::Vec2 { set[0].view.x + 3, set[0].view.y - 2 };
            touches(TouchPhase::Moved, set);
            if (m_rng.chance(0.5f))
                stepFrames(m_rng.between(1, 3));
        }
        touches(m_rng.chance(0.9f) ? TouchPhase::Ended : TouchPhase::Cancelled, set);
        std::snprintf(
            text, sizeof text, "drag %.1f,%.1f to %.1f,%.1f", from.x, from.y, set[0].view.x, set[0].view.y);
        note(text);
        break;
    }
    case EventKind::Fingers: {
        std::vector<engine::Touch> set;
        // Ids cycle through 1 to 1000, starting at 2, so they differ within a set and never equal
        // the 0 that taps and drags use.
        for (int n = m_rng.between(2, 3); n > 0; --n)
            set.push_back({ m_nextTouchId++ % 1000 + 1, m_rng.chance(0.6f) ? aimed(nullptr) : anywhere() });
        touches(TouchPhase::Began, set);
        if (m_rng.chance(0.4f))
            stepFrames(m_rng.between(1, 10));
        if (m_rng.chance(0.3f)) {
            // Fingers lift one by one, in another order.
            for (auto it = set.rbegin(); it != set.rend(); ++it)
                touches(TouchPhase::Ended, { *it });
        } else {
            touches(m_rng.chance(0.9f) ? TouchPhase::Ended : TouchPhase::Cancelled, set);
        }
        std::snprintf(
            text, sizeof text, "%zu fingers, first at %.1f,%.1f", set.size(), set[0].view.x, set[0].view.y);
        note(text);
        break;
    }
    case EventKind::Dangling: {
        // A finger that goes down and never up, or up without having gone down.
        std::vector<engine::Touch> set { { 7, m_rng.chance(0.5f) ? aimed(nullptr) : anywhere() } };
        // The id is fixed at 7, so two such events in a row can send a second down for a finger
        // that never lifted.
        bool down = m_rng.chance(0.5f);
        touches(down ? TouchPhase::Began : TouchPhase::Ended, set);
        std::snprintf(
            text, sizeof text, "%s only at %.1f,%.1f", down ? "down" : "up", set[0].view.x, set[0].view.y);
        note(text);
        break;
    }
    case EventKind::Back: {
        int presses = m_rng.chance(0.15f) ? m_rng.between(2, 3) : 1;
        // No frames run between presses. If one ends the game, the rest still reach the ended
        // engine, since a new session starts only before the next event.
        for (int i = 0; i < presses; ++i) {
            engine().backKey();
            observe();
        }
        note(presses == 1 ? "back" : "back x" + std::to_string(presses));
        break;
    }
    case EventKind::Lifecycle:
        lifecycle();
        break;
    case EventKind::NativeInit: {
        static constexpr std::array<WindowSize, 5> sizes { { { 0, 0 }, { 1, 1 }, { 2048, 1536 }, { -5, -5 },
            { 320, 240 } } };
        WindowSize s = sizes[std::size_t(m_rng.below(int(sizes.size())))];
        // Driver start-up has already set the size, so a later call must leave it alone, even with
        // 0 x 0 or -5 x -5.
        engine::Size before = engine().windowSize();
        shell::nativeInit(engine(), s.width, s.height);
        observe();
        engine::Size after = engine().windowSize();
        std::snprintf(text, sizeof text, "native start-up %dx%d", s.width, s.height);
        note(text);
        if (after.width != before.width || after.height != before.height)
            m_problem = "a further native start-up call changed the window size";
        break;
    }
    case EventKind::Wait: {
        int r = m_rng.below(100);
        std::int64_t frames = r < 65 ? m_rng.between(1, 20)
            : r < 95                 ? m_rng.between(20, 90)
                                     : m_rng.between(90, 400);
        stepFrames(frames);
        note("wait " + std::to_string(frames) + " frames");
        break;
    }
    }
}

void Monkey::report(double seconds) const
{
    std::FILE* out = m_options.out;
    double rate = seconds > 0 ? double(m_event) / seconds : 0;
    std::fprintf(out,
        "monkey: %lld events in %.2f s (%.0f events/s), %ld sessions, %lld frames, %ld completed levels\n",
        static_cast<long long>(m_event), seconds, rate, m_sessions, static_cast<long long>(m_frames),
        m_checker.completions());
    std::fprintf(out, "monkey scenes:");
    for (auto& [name, count] : m_checker.scenes())
        std::fprintf(out, " %s=%ld", name.c_str(), count);
    std::fprintf(out, "\nmonkey menu items tapped:");
    for (auto& [name, count] : m_itemsAimed)
        std::fprintf(out, " %s=%ld", name.c_str(), count);
    std::fprintf(out, "\nmonkey handlers and host commands:\n");
    for (auto& [name, count] : m_checker.handlers())
        std::fprintf(out, "  %7ld  %s\n", count, name.c_str());
}

int Monkey::run()
{
    auto began = std::chrono::steady_clock::now();
    startSession();
    // Checked before the first event, so a broken start is reported as event 0.
    std::string problem = m_checker.check(engine());
    for (m_event = 1; problem.empty() && m_event <= m_options.events; ++m_event) {
        // Looked at before playing, so the last event of an ended session has already been
        // checked. The fresh session gets its first check only after this event.
        if (m_host->ended()) {
            note("the game ended; new session");
            startSession();
        }
        play(pick());
        // A problem the event found itself wins and skips the check, so the state line printed
        // below is then the one from the previous check.
        problem = m_problem.empty() ? m_checker.check(engine()) : m_problem;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::FILE* out = m_options.out;
    if (!problem.empty()) {
        // The loop has already stepped on by one, hence the minus: a failure at event 5 leaves the
        // counter at 6.
        std::fprintf(out, "monkey: invariant broken at event %lld (seed %llu, session %ld): %s\n",
            static_cast<long long>(m_event - 1), static_cast<unsigned long long>(m_options.seed), m_sessions,
            problem.c_str());
        std::fprintf(out, "monkey: state %s\n", m_checker.lastState().c_str());
        std::fprintf(out, "monkey: last events:\n");
        for (auto& e : m_recent)
            std::fprintf(out, "  %s\n", e.c_str());
        std::fflush(out);
        return 1;
    }
    // The finished loop leaves the counter one past the last event; report() prints it and divides
    // it by the time.
    m_event = m_options.events;
    report(seconds);
    if (m_options.failures.kind != engine::FailurePlan::Kind::None)
        std::fprintf(stderr, "letterhunt: fault injection: %lld acquisitions, %lld failed\n",
            static_cast<long long>(m_gate.acquisitions()), static_cast<long long>(m_gate.failures()));
    std::fprintf(out, "monkey ok: %lld events\n", static_cast<long long>(m_options.events));
    std::fflush(out);
    return 0;
}

}

int runMonkey(const MonkeyOptions& options)
{
    Monkey monkey(options);
    return monkey.run();
}

}
