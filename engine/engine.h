// An engine: window, running scene and transitions, pause, the frame loop, input dispatch, and
// the services (assets, textures, audio, host, log) the game uses. Nothing reaches it through a
// global: whoever makes it hands it on, and every node keeps the engine it was made with. Any
// number may exist at once, each with its own scenes, timers and caches.
#pragma once

#include "geometry.h"
#include "layer.h"
#include "log.h"
#include "random.h"
#include "services.h"
#include "texture_cache.h"
#include "transition.h"
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Application;
class MenuItem;
class Scene;
class Scheduler;
class ActionRunner;
class Ticking;
class EffectCache;
class FolderAssets;
class AcquisitionGate;

// What a back end plugs in; any pointer may be null (a silent stand-in is used; for the assets,
// a folder source whose folder textures().setRoot sets). What is plugged in must outlive the
// engine.
struct Services {
    LogSink* log { nullptr };
    HostSink* host { nullptr };
    AudioSink* audio { nullptr };
    FontMetrics* fonts { nullptr };
    EventSink* events { nullptr };
    Renderer* renderer { nullptr };
    AssetSource* assets { nullptr };
    // Counts (and may fail) the resources the engine acquires itself; null: none is counted.
    AcquisitionGate* gate { nullptr };
};

class Engine {
public:
    explicit Engine(Services services, std::uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The view: attached once with the drawing-surface size, which becomes the window size.
    [[nodiscard]] bool hasView() const { return m_viewAttached; }
    void attachView(Size frameSize);
    [[nodiscard]] Size windowSize() const { return m_windowSize; }
    [[nodiscard]] Vec2 toGl(Vec2 view) const { return { view.x, m_windowSize.height - view.y }; }

    // The application object; the engine keeps it until it is destroyed.
    Application& adoptApplication(std::unique_ptr<Application> app);
    [[nodiscard]] Application* application() const { return m_application.get(); }

    // Scenes. runWithScene starts the first one at once; replaceScene swaps at the end of the
    // next frame, never inside the caller. The first request stands: later ones before the swap
    // are dropped. From the request on, the scene being replaced runs no timers or one-shot
    // calls, during its fade-out too, but those scheduled to run when leaving; a request from
    // one of those is dropped. A released scene runs nothing.
    void runWithScene(std::unique_ptr<Scene> scene);
    void replaceScene(std::unique_ptr<Scene> scene, Transition transition = Transition::none());
    [[nodiscard]] Scene* runningScene() const { return m_running.get(); }
    [[nodiscard]] Scene* outgoingScene() const { return m_outgoing.get(); }
    [[nodiscard]] bool inTransition() const { return m_outgoing != nullptr; }
    [[nodiscard]] bool hasPendingScene() const { return m_pending != nullptr; }
    // 0..1 over the current fade, 0 when there is none.
    [[nodiscard]] float transitionProgress() const;

    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return m_paused; }
    void end();
    [[nodiscard]] bool hasEnded() const { return m_ended; }
    void setStatsDisplay(Switch s);
    void setAnimationInterval(double seconds);
    [[nodiscard]] double animationInterval() const { return m_interval; }

    // The frame loop: advances whole frames of animationInterval() each, drawing each frame.
    void step(int frames = 1);
    [[nodiscard]] std::int64_t frameCount() const { return m_frame; }
    // Seconds since the engine started, frames times the interval.
    [[nodiscard]] double time() const { return m_time; }
    // Whole frames that `seconds` take at the current interval (rounded, at least 0).
    [[nodiscard]] std::int64_t framesFor(double seconds) const;

    // For a back end that draws only when the picture may have changed. changeCount() grows with
    // every frame in which something ran (a timer's call, an action, a ticking node, a fade, a
    // scene swap), with every input handed to the game and every scene started or pause changed.
    // framesUntilChange() is 0 while something runs every frame, else the frames until the next
    // timer is due, or -1 when nothing will change by itself.
    [[nodiscard]] std::uint64_t changeCount() const { return m_changes; }
    [[nodiscard]] std::int64_t framesUntilChange() const;

    // Input, in view coordinates. Ignored while a scene swap is pending, during a transition and
    // after end.
    void touchesBegan(std::span<const Touch> touches);
    void touchesMoved(std::span<const Touch> touches);
    void touchesEnded(std::span<const Touch> touches);
    void touchesCancelled(std::span<const Touch> touches);
    // The same, for a phase chosen at run time.
    void touches(TouchPhase phase, std::span<const Touch> touches);
    // Returns whether a layer took the key.
    bool backKey();

    // Services.
    AssetSource& assets() { return *m_assets; }
    [[nodiscard]] AcquisitionGate* gate() const { return m_services.gate; }
    TextureCache& textures() { return m_textures; }
    // Particle definitions, loaded once per file.
    EffectCache& effects() { return *m_effects; }
    AudioSink& audio();
    FontMetrics& fonts();
    void openUrl(std::string_view command);
    void logLine(std::string_view line);
    // printf-style, one line to the log sink.
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    [[nodiscard]] const Log& logger() const { return m_log; }
    Random& random() { return m_random; }

    // Used by nodes for their timers, actions and per-frame updates.
    Scheduler& scheduler() { return *m_scheduler; }
    ActionRunner& actions() { return *m_actions; }
    Ticking& ticking() { return *m_ticking; }

private:
    void swapPending();
    void finishTransition();
    void dispatchTouches(std::span<const Touch> touches, TouchPhase phase);
    void showFirstScene();

    Services m_services;
    Log m_log;
    std::unique_ptr<FolderAssets> m_folder; // when the back end gave no asset source
    AssetSource* m_assets;
    TextureCache m_textures;
    Random m_random;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionRunner> m_actions;
    std::unique_ptr<Ticking> m_ticking;
    std::unique_ptr<EffectCache> m_effects;
    std::unique_ptr<Application> m_application;
    std::unique_ptr<Scene> m_running;
    std::unique_ptr<Scene> m_outgoing;
    std::unique_ptr<Scene> m_pending;
    Transition m_pendingTransition;
    Transition m_transition;
    std::int64_t m_transitionStart { 0 };
    std::int64_t m_transitionFrames { 0 };
    std::map<int, MenuItem*> m_claimedTouches; // touch id -> the menu item it began on
    Size m_windowSize;
    bool m_viewAttached { false };
    bool m_paused { false };
    bool m_ended { false };
    double m_interval { 1.0 / 60.0 };
    std::int64_t m_frame { 0 };
    double m_time { 0 };
    std::uint64_t m_changes { 0 };
};

}
