// What the monkey knows about the running game and the invariants it checks after each event.
// It reads the game only through the scene graph, the state line and the trace, never through
// the level classes.
#pragma once

#include "engine/geometry.h"
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Engine;
class Scene;
}

namespace driver::monkey {

// A state line split into its key=value pairs.
class StateView {
public:
    explicit StateView(std::string line);
    [[nodiscard]] std::optional<std::string_view> text(std::string_view key) const;
    [[nodiscard]] std::optional<long long> number(std::string_view key) const;
    [[nodiscard]] const std::string& line() const { return m_line; }

private:
    std::string m_line;
    std::vector<std::pair<std::string_view, std::string_view>> m_pairs;
};

enum class TargetKind { Sprite, Letter, MenuItem };

// Something worth tapping: a shown sprite or menu item, its box in scene (window) points.
struct Target {
    engine::Rect box;
    TargetKind kind { TargetKind::Sprite };
    std::string name; // image file, or the item's handler name
};

// What one walk of the running scene's tree finds.
struct SceneFacts {
    bool promptOpen { false }; // a shown menu of home or pause prompt items
    bool pausePromptOpen { false }; // a shown menu of pause prompt items
    int completionPanels { 0 }; // "level_complete_msg.png" sprites
    std::string nonFinite; // the first node with a position, scale or box that is not finite
    std::vector<Target> targets;
};

[[nodiscard]] SceneFacts inspectScene(const engine::Scene& scene, bool wantTargets);

// Follows the game across events (through the trace and stepped frames) and checks it.
class Checker {
public:
    // Trace lines emitted while `scene` was running (they are attributed to it).
    void observeLines(const std::vector<std::string>& lines, const engine::Scene* scene);
    // Frames just stepped; `paused` is the engine's state while they ran.
    void framesStepped(std::int64_t frames, bool paused, const engine::Scene* scene);
    // Whether the app is in the background (a background step not yet followed by a foreground
    // one). While it is, the engine must be paused, and the checks that want a scene running
    // unpaused are left out.
    void setBackgrounded(bool backgrounded) { m_backgrounded = backgrounded; }
    [[nodiscard]] bool backgrounded() const { return m_backgrounded; }
    // A fresh process-like session begins: nothing of the last one carries over.
    void newSession();
    // Empty when every invariant holds, else a sentence naming the first one broken.
    [[nodiscard]] std::string check(const engine::Engine& engine);

    [[nodiscard]] const std::map<std::string, long>& scenes() const { return m_scenes; }
    [[nodiscard]] const std::map<std::string, long>& handlers() const { return m_handlers; }
    [[nodiscard]] long completions() const { return m_completions; }
    [[nodiscard]] const std::string& lastState() const { return m_lastState; }

private:
    // What is tracked for the scene that runs now; reset whenever another scene runs.
    struct Tracked {
        const engine::Scene* scene { nullptr };
        long misses { 0 };
        bool won { false };
        std::int64_t framesSinceWin { 0 }; // frames run unpaused since "you win"
        std::int64_t unpausedFrames { 0 }; // since the last check
        long long found { 0 };
        long long elapsed { 0 };
        std::uint32_t flags { 0 }; // bit i: letter i found
        bool completionCounted { false };
    };
    void follow(const engine::Scene* scene);
    [[nodiscard]] std::string checkLevel(const StateView& state, const SceneFacts& facts, bool pending);

    Tracked m_now;
    bool m_backgrounded { false };
    std::map<std::string, long> m_scenes;
    std::map<std::string, long> m_handlers;
    long m_completions { 0 };
    std::string m_lastState;
    std::string m_fault; // one the trace showed, reported by the next check
};

}
