#include "platform/android/android_host.h"

#include "engine/archive_assets.h"
#include "platform/android/platform_log.h"
#include "shell/entry.h"
#include "shell/state_line.h"
#include <charconv>
#include <cmath>
#include <cstdio>

namespace android_host {

// One host call's stay in the game. The outermost call on a thread enters when no other thread is
// inside and leaves on return; a call made from inside a host callback finds its own thread inside
// and is nested; a call while another thread is inside overlaps and enters nothing.
class AndroidHost::Visit {
public:
    enum class Kind { Outermost, Nested, Overlapping };

    explicit Visit(std::atomic<std::thread::id>& inside)
        : m_inside(inside)
    {
        const std::thread::id me = std::this_thread::get_id();
        std::thread::id found {};
        if (m_inside.compare_exchange_strong(found, me, std::memory_order_acquire, std::memory_order_relaxed))
            m_kind = Kind::Outermost;
        else
            m_kind = found == me ? Kind::Nested : Kind::Overlapping;
    }
    ~Visit()
    {
        if (m_kind == Kind::Outermost)
            m_inside.store(std::thread::id {}, std::memory_order_release);
    }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    std::atomic<std::thread::id>& m_inside;
    Kind m_kind { Kind::Overlapping };
};

AndroidHost::~AndroidHost() = default;

bool AndroidHost::admitted(const Visit& visit, const char* call, Access access) const
{
    const char* reason = nullptr;
    if (visit.kind() == Visit::Kind::Overlapping)
        reason = "called while another thread's call is running";
    else if (!started())
        reason = "the game has not started (nativeInit first)";
    else if (access == Access::Change && visit.kind() == Visit::Kind::Nested)
        reason = "called from inside a host callback";
    if (!reason)
        return true;
    platformLog(std::string(call) + " ignored: " + reason);
    return false;
}

void AndroidHost::setAssetRoot(std::string root)
{
    if (root.find('\0') != std::string::npos) {
        platformLog("nativeSetAssetRoot ignored: the folder holds U+0000, which no path can");
        return;
    }
    std::lock_guard lock(m_assetLock);
    if (m_assetsTaken) {
        platformLog("nativeSetAssetRoot ignored: the game has already started");
        return;
    }
    m_assetRoot = std::move(root);
    m_archivePath.clear();
}

void AndroidHost::setAssetArchive(std::string archivePath, std::string prefix)
{
    // A path with U+0000 in it would be cut short there by the file system and open another file.
    if (archivePath.find('\0') != std::string::npos) {
        platformLog("nativeSetAssetArchive ignored: the archive path holds U+0000, which no path can");
        return;
    }
    if (archivePath.empty()) {
        platformLog("nativeSetAssetArchive ignored: the archive path is empty");
        return;
    }
    std::lock_guard lock(m_assetLock);
    if (m_assetsTaken) {
        platformLog("nativeSetAssetArchive ignored: the game has already started");
        return;
    }
    m_archivePath = std::move(archivePath);
    m_archivePrefix = std::move(prefix);
}

void AndroidHost::init(int width, int height)
{
    Visit visit(m_inside);
    if (visit.kind() == Visit::Kind::Outermost && !started()) {
        if (width < 1 || height < 1) {
            platformLog("invalid surface size " + std::to_string(width) + "x" + std::to_string(height));
            return;
        }
        m_drawing = std::this_thread::get_id();
        start(width, height);
        return;
    }
    // A later start-up call (the surface made again) does nothing, as the shell says.
    if (admitted(visit, "nativeInit", Access::Change)) {
        m_drawing = std::this_thread::get_id();
        shell::nativeInit(*m_engine, width, height);
    }
}

void AndroidHost::start(int width, int height)
{
    // The settings are taken once, all together, so a setter racing the start-up either comes
    // before (and counts) or is refused; a path is never paired with another call's prefix.
    std::string root, archivePath, prefix;
    {
        std::lock_guard lock(m_assetLock);
        m_assetsTaken = true;
        root = m_assetRoot;
        archivePath = m_archivePath;
        prefix = m_archivePrefix;
    }
    engine::Services services;
    services.log = this;
    services.host = this;
    services.audio = this;
    services.events = this;
    if (!archivePath.empty()) {
        auto archive = std::make_unique<engine::ArchiveAssets>(
            archivePath, prefix, engine::PrefixRule::AsGiven, static_cast<engine::LogSink*>(this));
        if (archive->opened() && archive->names().empty())
            platformLog("assets: the archive " + archivePath + " has no entry under \"" + prefix
                + "\"; every asset is missing");
        m_assets = std::move(archive);
        services.assets = m_assets.get();
    }
    m_engine = std::make_unique<engine::Engine>(services);
    m_engine->textures().setRoot(root);
    m_started.store(true, std::memory_order_release);
    shell::nativeInit(*m_engine, width, height);
}

void AndroidHost::pause()
{
    Visit visit(m_inside);
    if (admitted(visit, "nativeOnPause", Access::Change))
        shell::enterBackground(*m_engine);
}

void AndroidHost::resume()
{
    Visit visit(m_inside);
    if (admitted(visit, "nativeOnResume", Access::Change))
        shell::enterForeground(*m_engine);
}

bool AndroidHost::takeBackKey()
{
    int waiting = m_backKeys.load(std::memory_order_relaxed);
    while (
        waiting > 0 && !m_backKeys.compare_exchange_weak(waiting, waiting - 1, std::memory_order_relaxed)) { }
    return waiting > 0;
}

void AndroidHost::advance(std::int64_t frames)
{
    m_drawing = std::this_thread::get_id();
    // A back key kept from another thread or a callback is pressed before the next frame, one per frame.
    for (std::int64_t i = 0; i < frames && !m_engine->hasEnded(); ++i) {
        if (takeBackKey())
            m_engine->backKey();
        m_engine->step(1);
    }
}

void AndroidHost::render(double now)
{
    Visit visit(m_inside);
    if (admitted(visit, "nativeRender", Access::Change))
        advance(m_clock.framesDue(now, m_engine->animationInterval()));
}

void AndroidHost::step(double seconds)
{
    Visit visit(m_inside);
    if (!admitted(visit, "nativeStep", Access::Change))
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

// A fixed bound rather than one drawn from the surface's size: a drag that leaves a small window
// on a large display goes on reporting real places far outside the window, and dropping its end
// would leave the touch held. No display is 65,536 pixels wide, so past that a touch is a fault of
// the host, not a tap; the whole call is dropped with a line naming the first such touch.
bool AndroidHost::touchesArePlaced(const char* call, std::span<const engine::Touch> touches)
{
    for (const engine::Touch& t : touches) {
        float x = t.view.x, y = t.view.y;
        if (std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= FarthestTouch
            && std::fabs(y) <= FarthestTouch)
            continue;
        char text[160];
        std::snprintf(text, sizeof text,
            "%s ignored: the touch %d is at (%g, %g), not a place on the surface", call, int(t.id), double(x),
            double(y));
        platformLog(text);
        return false;
    }
    return true;
}

void AndroidHost::touch(const char* call, std::span<const engine::Touch> touches,
    void (engine::Engine::*phase)(std::span<const engine::Touch>))
{
    Visit visit(m_inside);
    if (admitted(visit, call, Access::Change) && touchesArePlaced(call, touches))
        (*m_engine.*phase)(touches);
}

void AndroidHost::touchesBegan(std::span<const engine::Touch> touches)
{
    touch("nativeTouchesBegin", touches, &engine::Engine::touchesBegan);
}

void AndroidHost::touchesMoved(std::span<const engine::Touch> touches)
{
    touch("nativeTouchesMove", touches, &engine::Engine::touchesMoved);
}

void AndroidHost::touchesEnded(std::span<const engine::Touch> touches)
{
    touch("nativeTouchesEnd", touches, &engine::Engine::touchesEnded);
}

void AndroidHost::touchesCancelled(std::span<const engine::Touch> touches)
{
    touch("nativeTouchesCancel", touches, &engine::Engine::touchesCancelled);
}

bool AndroidHost::keyDown(int keyCode)
{
    if (!started()) {
        platformLog("nativeKeyDown ignored: the game has not started (nativeInit first)");
        return false;
    }
    // Until the game has ended it owns the back key: the key is taken whether the game acts on
    // it or ignores it (during a fade), so the host never hands it on to the platform, which would
    // close the app. The key that ends the game is taken too; the ones after it are not.
    if (keyCode != BackKeyCode || m_ended.load(std::memory_order_acquire))
        return false;
    Visit visit(m_inside);
    if (visit.kind() == Visit::Kind::Outermost && m_drawing == std::this_thread::get_id()) {
        m_engine->backKey();
        return true;
    }
    // From a host callback, or from another thread (the host's UI thread, say, which cannot wait
    // for the drawing thread): the key is the game's all the same, and the drawing thread presses
    // it before its next frame, where everything the scene it starts needs is at hand.
    m_backKeys.fetch_add(1, std::memory_order_relaxed);
    return true;
}

std::string AndroidHost::state()
{
    Visit visit(m_inside);
    if (!admitted(visit, "nativeState", Access::Read))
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
    if (request == engine::EngineRequest::End) {
        m_ended.store(true, std::memory_order_release);
        m_callbacks.endGame();
    }
}

}
