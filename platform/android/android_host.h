// The Android back end without JNI: owns the engine and its sinks, checks that every call comes
// on the thread of the first start-up call, and turns host calls into engine and shell calls.
// The JNI layer (jni_bridge.cpp) is a thin translation onto this class.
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

// Whether a call may touch the engine.
enum class Admission { Go, Refused };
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

    // Only before the game starts: the assets in a folder, or in a zip archive (the app's
    // package) under `prefix` ("assets/"). The later of the two calls decides.
    void setAssetRoot(std::string root);
    void setAssetArchive(std::string archivePath, std::string prefix);
    // The host's surface exists: the first call with a valid size starts the game. That call's
    // thread claims the start-up before anything is built, so of several threads making the first
    // call at once one starts the game and the others are refused as calls from another thread.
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
    // Returns whether the game took the key: the back key always, until the game has ended.
    [[nodiscard]] bool keyDown(int keyCode);
    // The state line; empty (and logged) before the game starts.
    [[nodiscard]] std::string state();

    [[nodiscard]] bool started() const { return m_started.load(std::memory_order_acquire); }

    static constexpr int BackKeyCode = 4;

private:
    // Checks thread, start and re-entry; logs the reason for a refusal.
    [[nodiscard]] Admission admit(const char* call, Access access);
    // Makes this thread the one of the start-up; false when another call claimed it first.
    [[nodiscard]] bool claimStartUp();
    void start(int width, int height);
    void advance(std::int64_t frames);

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
    std::mutex m_assetRootLock; // the root may be set on any thread until the start-up reads it
    std::string m_assetRoot;
    std::string m_archivePath; // empty: the assets are in m_assetRoot
    std::string m_archivePrefix;
    std::unique_ptr<engine::AssetSource> m_assets; // the archive's source; outlives the engine
    std::unique_ptr<engine::Engine> m_engine;
    // Read by calls on any thread, so that a call on the wrong one is refused without touching
    // the engine: the thread that claimed the start-up (none before), set before anything is
    // built; `m_started` once the engine exists.
    std::atomic<std::thread::id> m_thread { std::thread::id {} };
    std::atomic<bool> m_started { false };
    FrameClock m_clock;
    int m_depth { 0 }; // > 0 while a call is inside the engine (callbacks run there)
};

}
