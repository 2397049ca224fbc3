#include "platform/android/android_host.h"

#include "engine/archive_assets.h"
#include "platform/android/platform_log.h"
#include "shell/entry.h"
#include "shell/state_line.h"
#include <charconv>
#include <cmath>

namespace android_host {

namespace {

// Holds the re-entry depth up for the length of one call into the engine.
class Inside {
public:
    explicit Inside(int& depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~Inside() { --m_depth; }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

private:
    int& m_depth;
};

}

AndroidHost::~AndroidHost() = default;

Admission AndroidHost::admit(const char* call, Access access)
{
    // Another thread than the one that claimed the start-up is refused even while that one is
    // still building the game: it will never be let in.
    const std::thread::id owner = m_thread.load(std::memory_order_acquire);
    if (owner != std::thread::id {} && owner != std::this_thread::get_id()) {
        platformLog(std::string(call) + " ignored: called from another thread than the first nativeInit's");
        return Admission::Refused;
    }
    if (!started()) {
        platformLog(std::string(call) + " ignored: the game has not started (nativeInit first)");
        return Admission::Refused;
    }
    if (access == Access::Change && m_depth > 0) {
        platformLog(std::string(call) + " ignored: called from inside a host callback");
        return Admission::Refused;
    }
    return Admission::Go;
}

void AndroidHost::setAssetRoot(std::string root)
{
    std::lock_guard lock(m_assetRootLock);
    if (m_thread.load(std::memory_order_acquire) != std::thread::id {}) {
        platformLog("nativeSetAssetRoot ignored: the game has already started");
        return;
    }
    m_assetRoot = std::move(root);
    m_archivePath.clear();
}

void AndroidHost::setAssetArchive(std::string archivePath, std::string prefix)
{
    if (started()) {
        platformLog("nativeSetAssetArchive ignored: the game has already started");
        return;
    }
    m_archivePath = std::move(archivePath);
    m_archivePrefix = std::move(prefix);
}

bool AndroidHost::claimStartUp()
{
    std::thread::id none;
    return m_thread.compare_exchange_strong(none, std::this_thread::get_id(), std::memory_order_acq_rel);
}

void AndroidHost::init(int width, int height)
{
    if (m_thread.load(std::memory_order_acquire) == std::thread::id {}) {
        if (width < 1 || height < 1) {
            platformLog("invalid surface size " + std::to_string(width) + "x" + std::to_string(height));
            return;
        }
        if (claimStartUp()) {
            start(width, height);
            return;
        }
    }
    // A later start-up call (the surface made again) does nothing, as the shell says; a call
    // from another thread, the losers of a race for the first call among them, is refused.
    if (admit("nativeInit", Access::Change) == Admission::Go) {
        Inside inside(m_depth);
        shell::nativeInit(width, height);
    }
}

void AndroidHost::start(int width, int height)
{
    engine::Services services;
    services.log = this;
    services.host = this;
    services.audio = this;
    services.events = this;
    if (!m_archivePath.empty()) {
        m_assets = std::make_unique<engine::ArchiveAssets>(
            m_archivePath, m_archivePrefix, engine::PrefixRule::AsGiven, static_cast<engine::LogSink*>(this));
        services.assets = m_assets.get();
    }
    m_engine = std::make_unique<engine::Engine>(services);
    {
        std::lock_guard lock(m_assetRootLock);
        m_engine->textures().setRoot(m_assetRoot);
    }
    m_started.store(true, std::memory_order_release);
    Inside inside(m_depth);
    shell::nativeInit(width, height);
}

void AndroidHost::pause()
{
    if (admit("nativeOnPause", Access::Change) == Admission::Refused)
        return;
    Inside inside(m_depth);
    shell::enterBackground();
}

void AndroidHost::resume()
{
    if (admit("nativeOnResume", Access::Change) == Admission::Refused)
        return;
    Inside inside(m_depth);
    shell::enterForeground();
}

void AndroidHost::advance(std::int64_t frames)
{
    Inside inside(m_depth);
    for (std::int64_t i = 0; i < frames && !m_engine->hasEnded(); ++i)
        m_engine->step(1);
}

void AndroidHost::render(double now)
{
    if (admit("nativeRender", Access::Change) == Admission::Refused)
        return;
    advance(m_clock.framesDue(now, m_engine->animationInterval()));
}

void AndroidHost::step(double seconds)
{
    if (admit("nativeStep", Access::Change) == Admission::Refused)
        return;
    // Ten minutes of frames at most: a test asking for more has a bug, not a long wait.
    constexpr double MaxSeconds = 600;
    if (!std::isfinite(seconds) || seconds < 0 || seconds > MaxSeconds) {
        // The shortest digits that read back as the same number: 600.0001 is not shown as 600.
        char digits[32];
        auto end = std::to_chars(digits, digits + sizeof digits, seconds).ptr;
        platformLog("nativeStep ignored: " + std::string(digits, end) + " is not a time from 0 to "
            + std::to_string(int(MaxSeconds)) + " s");
        return;
    }
    advance(std::llround(seconds * 60.0));
}

void AndroidHost::touchesBegan(std::span<const engine::Touch> touches)
{
    if (admit("nativeTouchesBegin", Access::Change) == Admission::Go) {
        Inside inside(m_depth);
        m_engine->touchesBegan(touches);
    }
}

void AndroidHost::touchesMoved(std::span<const engine::Touch> touches)
{
    if (admit("nativeTouchesMove", Access::Change) == Admission::Go) {
        Inside inside(m_depth);
        m_engine->touchesMoved(touches);
    }
}

void AndroidHost::touchesEnded(std::span<const engine::Touch> touches)
{
    if (admit("nativeTouchesEnd", Access::Change) == Admission::Go) {
        Inside inside(m_depth);
        m_engine->touchesEnded(touches);
    }
}

void AndroidHost::touchesCancelled(std::span<const engine::Touch> touches)
{
    if (admit("nativeTouchesCancel", Access::Change) == Admission::Go) {
        Inside inside(m_depth);
        m_engine->touchesCancelled(touches);
    }
}

bool AndroidHost::keyDown(int keyCode)
{
    if (admit("nativeKeyDown", Access::Change) == Admission::Refused)
        return false;
    if (keyCode != BackKeyCode)
        return false;
    // Until the game has ended it owns the back key: the key is taken whether the game acts on
    // it or ignores it (during a fade), so the host never hands it on to the platform, which would
    // close the app. The key that ends the game is taken too; the ones after it are not.
    if (m_engine->hasEnded())
        return false;
    Inside inside(m_depth);
    m_engine->backKey();
    return true;
}

std::string AndroidHost::state()
{
    if (admit("nativeState", Access::Read) == Admission::Refused)
        return {};
    return shell::stateLine(*m_engine);
}

void AndroidHost::logLine(std::string_view line)
{
    platformLog(line);
}

void AndroidHost::openUrl(std::string_view command)
{
    m_callbacks.openUrl(command);
}

void AndroidHost::engineRequested(engine::EngineRequest request, double)
{
    if (request == engine::EngineRequest::End)
        m_callbacks.endGame();
}

}
