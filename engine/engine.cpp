#include "engine/engine.h"

#include "engine/actions.h"
#include "engine/application.h"
#include "engine/folder_assets.h"
#include "engine/menu.h"
#include "engine/particles/effect_cache.h"
#include "engine/rough_text.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

// Stand-ins for services a back end did not plug in.
class SilentAudio final : public AudioSink {
public:
    void playMusic(std::string_view, Looping) override { }
    void stopMusic() override { }
    void pauseMusic() override { }
    void resumeMusic() override { }
    void playEffect(std::string_view) override { }
    void stopAllEffects() override { }
    void resumeAllEffects() override { }
};

SilentAudio g_silentAudio;
RoughFontMetrics g_roughFonts;

// The root of the tree `node` is in: its scene, when it is in one.
const Node* rootOf(const Node& node)
{
    const Node* root = &node;
    while (root->parent())
        root = root->parent();
    return root;
}

}

Engine::Engine(Services services, std::uint64_t seed)
    : m_services(services)
    , m_log(services.log)
    , m_folder(services.assets ? nullptr : std::make_unique<FolderAssets>())
    , m_assets(services.assets ? services.assets : m_folder.get())
    , m_textures(*m_assets, m_folder.get(), m_log)
    , m_random(seed)
    , m_scheduler(std::make_unique<Scheduler>())
    , m_actions(std::make_unique<ActionRunner>())
    , m_ticking(std::make_unique<Ticking>())
    , m_effects(std::make_unique<EffectCache>(m_log, services.gate))
{
    if (Renderer* renderer = m_services.renderer) {
        m_textures.setReleaseListener(
            [renderer](std::span<const Texture* const> gone) { renderer->texturesReleased(gone); });
        renderer->engineStarted(*m_assets);
    }
}

Engine::~Engine()
{
    // The renderer lets go of everything first; what dies below is no longer its concern.
    m_textures.setReleaseListener({});
    if (m_services.renderer)
        m_services.renderer->engineEnded();
    // Scenes first, while their nodes can still reach the engine to drop their timers.
    m_claimedTouches.clear();
    m_pending.reset();
    m_outgoing.reset();
    m_running.reset();
    m_application.reset();
}

void Engine::attachView(Size frameSize)
{
    m_windowSize = frameSize;
    m_viewAttached = true;
    if (m_services.renderer)
        m_services.renderer->viewAttached(frameSize);
}

Application& Engine::adoptApplication(std::unique_ptr<Application> app)
{
    m_application = std::move(app);
    return *m_application;
}

void Engine::runWithScene(std::unique_ptr<Scene> scene)
{
    if (!scene)
        return;
    if (m_running) {
        replaceScene(std::move(scene));
        return;
    }
    if (m_services.events)
        m_services.events->sceneRequested(scene->name(), Transition::none());
    m_running = std::move(scene);
    showFirstScene();
}

void Engine::showFirstScene()
{
    ++m_changes;
    if (m_services.renderer)
        m_services.renderer->showScenes(m_running.get(), nullptr, 0);
}

void Engine::replaceScene(std::unique_ptr<Scene> scene, Transition transition)
{
    // The first request stands until the swap. The scene it replaces starts nothing more, so a
    // second request can only come from the pending scene's own construction; it is dropped
    // unseen rather than throw away a scene that has already announced itself. A call that a
    // scene on its way out still runs cannot replace the scene that came after it either.
    if (!scene || m_pending || m_scheduler->inLeavingCall())
        return;
    if (m_services.events)
        m_services.events->sceneRequested(scene->name(), transition);
    if (!m_running) {
        m_running = std::move(scene);
        showFirstScene();
        return;
    }
    m_pending = std::move(scene);
    m_pendingTransition = transition;
    ++m_changes;
}

float Engine::transitionProgress() const
{
    if (!m_outgoing || m_transitionFrames <= 0)
        return 0;
    return std::min(1.0f, float(m_frame - m_transitionStart) / float(m_transitionFrames));
}

void Engine::swapPending()
{
    if (m_outgoing)
        finishTransition();
    m_claimedTouches.clear();
    Transition t = m_pendingTransition;
    std::int64_t frames = t.kind == TransitionKind::Fade ? framesFor(t.seconds) : 0;
    if (frames > 0) {
        m_outgoing = std::move(m_running);
        m_running = std::move(m_pending);
        m_transition = t;
        m_transitionStart = m_frame;
        m_transitionFrames = frames;
    } else {
        std::unique_ptr<Scene> old = std::move(m_running);
        m_running = std::move(m_pending);
        old.reset();
        m_textures.releaseUnused();
    }
}

void Engine::finishTransition()
{
    m_claimedTouches.clear();
    m_outgoing.reset();
    m_transitionFrames = 0;
    m_textures.releaseUnused();
}

void Engine::pause()
{
    if (m_services.events)
        m_services.events->engineRequested(EngineRequest::Pause, 0);
    m_paused = true;
    ++m_changes;
}

void Engine::resume()
{
    if (m_services.events)
        m_services.events->engineRequested(EngineRequest::Resume, 0);
    m_paused = false;
    ++m_changes;
}

void Engine::end()
{
    if (m_services.events)
        m_services.events->engineRequested(EngineRequest::End, 0);
    m_ended = true;
}

void Engine::setStatsDisplay(Switch s)
{
    if (m_services.events)
        m_services.events->engineRequested(
            s == Switch::On ? EngineRequest::StatsOn : EngineRequest::StatsOff, 0);
}

void Engine::setAnimationInterval(double seconds)
{
    if (!(seconds > 0) || !std::isfinite(seconds))
        return;
    if (m_services.events)
        m_services.events->engineRequested(EngineRequest::Interval, seconds);
    m_interval = seconds;
}

std::int64_t Engine::framesFor(double seconds) const
{
    if (!(seconds > 0) || !std::isfinite(seconds))
        return 0;
    double frames = seconds / m_interval;
    // 0.3 s at 1/60 s is 17.999999999999996 frames: that is 18.
    double nearest = std::round(frames);
    if (std::abs(frames - nearest) < 1e-6)
        return static_cast<std::int64_t>(nearest);
    return static_cast<std::int64_t>(std::ceil(std::min(frames, 1e15)));
}

std::int64_t Engine::framesUntilChange() const
{
    if (m_outgoing || m_pending)
        return 0;
    if (m_paused)
        return -1;
    if (m_actions->count() > 0 || m_ticking->count() > 0)
        return 0;
    return m_scheduler->framesToNextCall();
}

void Engine::step(int frames)
{
    for (int i = 0; i < frames && !m_ended; ++i) {
        ++m_frame;
        m_time += m_interval;
        // Whatever moves this frame, or a call due now, may change the picture.
        if (m_outgoing || m_pending || (!m_paused && (m_actions->count() > 0 || m_ticking->count() > 0)))
            ++m_changes;
        if (!m_paused) {
            // A scene whose replacement has been asked for (the running one while a swap is
            // pending, the outgoing one during a fade) runs no more timers or one-shot calls,
            // but those scheduled to run when leaving (a host command, a sound): nothing it
            // would start could outlive it. Its actions and effects play on. Asked per call,
            // since a call of this frame may ask for the replacement.
            std::size_t calls = m_scheduler->runFrame([this](const Node& target) {
                if (!m_pending && !m_outgoing)
                    return false;
                const Node* scene = rootOf(target);
                return scene == m_outgoing.get() || (m_pending && scene == m_running.get());
            });
            if (calls > 0)
                ++m_changes;
            m_actions->advance(m_interval);
            m_ticking->advance(m_interval);
        }
        if (m_outgoing && m_frame - m_transitionStart >= m_transitionFrames)
            finishTransition();
        if (m_pending)
            swapPending();
        if (m_services.renderer && m_running)
            m_services.renderer->drawFrame(m_running.get(), m_outgoing.get(), transitionProgress());
    }
}

AudioSink& Engine::audio()
{
    return m_services.audio ? *m_services.audio : g_silentAudio;
}
FontMetrics& Engine::fonts()
{
    return m_services.fonts ? *m_services.fonts : g_roughFonts;
}

void Engine::openUrl(std::string_view command)
{
    if (m_services.host)
        m_services.host->openUrl(command);
}

void Engine::logLine(std::string_view line)
{
    m_log.line(line);
}

void Engine::log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    m_log.printList(format, args);
    va_end(args);
}

}
