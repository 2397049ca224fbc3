// The Android back end without JNI: owns the engine and its sinks, lets one call at a time into
// the game (from any thread, so a host may replace its drawing thread), and turns host calls into
// engine and shell calls. The JNI layer (jni_bridge.cpp) is a thin translation onto this class.
#pragma once

#include "engine/engine.h"
#include "platform/android/frame_clock.h"
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace android_host {

// What the host application receives from the game.
class HostCallbacks {
public:
    virtual ~HostCallbacks() = default;
    virtual void openUrl(std::string_view command) = 0;
    virtual void endGame() = 0;
};

// Calls that only read (the state line) may run inside a host callback; the others may not.
enum class Access { Read, Change };

class AndroidHost final : engine::LogSink, engine::HostSink, engine::AudioSink, engine::EventSink {
public:
    explicit AndroidHost(HostCallbacks& callbacks)
        : m_callbacks(callbacks)
    {
    }
    ~AndroidHost() override;
    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    // Only before the game starts, from any thread: the assets in a folder, or in a zip archive
    // (the app's package) under `prefix` ("assets/"). The later of the two calls decides; a path
    // holding U+0000 is refused.
    void setAssetRoot(std::string root);
    void setAssetArchive(std::string archivePath, std::string prefix);
    // The host's surface exists: the first call with a valid size starts the game. A call made
    // while another thread's call runs is refused, so of several threads making the first call at
    // once one starts the game; the others are refused or come after it and do nothing.
    void init(int width, int height);
    void pause();
    void resume();
    // One display refresh at `now` (steady seconds): the frames the real time since the last one is worth.
    void render(double now);
    // Virtual time for tests: whole frames of 1/60 s, rounded.
    void step(double seconds);
    void touchesBegan(std::span<const engine::Touch> touches);
    void touchesMoved(std::span<const engine::Touch> touches);
    void touchesEnded(std::span<const engine::Touch> touches);
    void touchesCancelled(std::span<const engine::Touch> touches);
    // Returns whether the game took the key: the back key always, until the game has ended. A back
    // key from another thread than the drawing one (the thread of the last start-up, render or
    // step), or from inside a host callback, is kept and pressed by the drawing thread at its next
    // frame.
    [[nodiscard]] bool keyDown(int keyCode);
    // The state line; empty (and logged) before the game starts.
    [[nodiscard]] std::string state();

    [[nodiscard]] bool started() const { return m_started.load(std::memory_order_acquire); }

    static constexpr int BackKeyCode = 4;

private:
    // The farthest a touch may lie from the surface's origin, in pixels on either axis.
    static constexpr float FarthestTouch = 65536.0f;
    class Visit;
    // Whether the call may go on; logs why not: another thread's call runs, the game has not
    // started, or a changing call comes from inside a host callback.
    [[nodiscard]] bool admitted(const Visit& visit, const char* call, Access access) const;
    void touch(const char* call, std::span<const engine::Touch> touches,
        void (engine::Engine::*phase)(std::span<const engine::Touch>));
    // Whether every touch lies at a real place; logs the first that does not.
    [[nodiscard]] static bool touchesArePlaced(const char* call, std::span<const engine::Touch> touches);
    void start(int width, int height);
    void advance(std::int64_t frames);
    [[nodiscard]] bool takeBackKey();

    void logLine(std::string_view line) override;
    void openUrl(std::string_view command) override;
    void playMusic(std::string_view, engine::Looping) override { }
    void stopMusic() override { }
    void pauseMusic() override { }
    void resumeMusic() override { }
    void playEffect(std::string_view) override { }
    void stopAllEffects() override { }
    void resumeAllEffects() override { }
    void sceneRequested(std::string_view, const engine::Transition&) override { }
    void engineRequested(engine::EngineRequest request, double value) override;

    HostCallbacks& m_callbacks;
    // The asset settings may be made on any thread until the start-up takes them: all four under
    // the lock, and once `m_assetsTaken` is set they no longer change.
    std::mutex m_assetLock;
    std::string m_assetRoot;
    std::string m_archivePath; // empty: the assets are in m_assetRoot
    std::string m_archivePrefix;
    bool m_assetsTaken { false };
    std::unique_ptr<engine::AssetSource> m_assets; // the archive's source; outlives the engine
    std::unique_ptr<engine::Engine> m_engine;
    // The thread whose call is inside the game now (none between calls). Entering sets it and
    // leaving clears it, so each call sees everything the calls before it did, on whatever thread.
    std::atomic<std::thread::id> m_inside { std::thread::id {} };
    std::thread::id m_drawing; // the thread of the last start-up, render or step; set and read inside
    std::atomic<bool> m_started { false }; // the engine exists
    std::atomic<bool> m_ended { false }; // the game asked to end
    std::atomic<int> m_backKeys { 0 }; // back keys taken away from the drawing thread, not yet pressed
    FrameClock m_clock;
};

}
