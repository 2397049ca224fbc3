/*
 * Runs the game from outside: it turns touches, keys, app switches and frame counts into calls on
 * one engine, and traces and records them on the way. Most calls first start the game if needed,
 * then tell the optional recorder, then act on the engine or the shell. Every touch, whether a
 * tap, a named place or a window point, passes through one function that settles its view
 * position. Engine time moves only when frames are stepped, so inputs given in a row fall on the
 * same frame.
 */
#include "driver/driver.h"

#include "driver/recorder.h"
#include "driver/script.h"
#include "driver/sound_reads.h"

#include "engine/asset_location.h"
#include "engine/node_dump.h"
#include "engine/scene.h"
#include "shell/entry.h"
#include "shell/state_line.h"
#include <algorithm>
#include <cmath>

namespace driver {

Driver::Driver(DriverOptions options)
    : m_options(std::move(options))
    , m_trace(m_options.traceOut)
{
    m_trace.setCopy(m_options.traceCopy, m_options.traceCopyName);
    m_trace.forwardHost(m_options.host);
    engine::Services services = m_trace.services();
    services.fonts = m_options.fonts ? m_options.fonts : &m_fonts;
    services.renderer = m_options.renderer;
    // Assets supplied by the caller are used as they are: nothing is opened, and the gate does not
    // wrap them.
    if (!m_options.assets) {
        m_assets = engine::openAssetLocation(m_options.assetRoot, &m_trace);
        if (m_options.gate)
            m_gatedAssets = std::make_unique<engine::GatedAssets>(*m_assets, *m_options.gate);
    }
    services.assets = m_options.assets ? m_options.assets
        : m_gatedAssets                ? static_cast<engine::AssetSource*>(m_gatedAssets.get())
                                       : m_assets.get();
    if (!m_options.audio)
        m_sounds = std::make_unique<SoundReads>(*services.assets, m_options.notes);
    m_trace.forwardAudio(m_options.audio ? m_options.audio : m_sounds.get());
    services.gate = m_options.gate;
    if (m_options.gate)
        m_options.gate->setLog(&m_trace);
    m_engine = std::make_unique<engine::Engine>(services, m_options.seed);
    // The trace outlives the engine's creation but needs its time, so the clock is set only now,
    // through a plain pointer that does not own the engine.
    m_trace.setClock([e = m_engine.get()] { return e->time(); });
}

Driver::~Driver()
{
    // The engine goes first, while the trace, assets and fonts it was given still exist.
    m_engine.reset();
    // A driver made after this one, sharing the gate, keeps its own log there.
    if (m_options.gate && m_options.gate->log() == &m_trace)
        m_options.gate->setLog(nullptr);
}

void Driver::start()
{
    if (m_started)
        return;
    // Set before the shell calls, so that a call back into the driver during start-up does not
    // start the game twice.
    m_started = true;
    if (m_options.recorder)
        m_options.recorder->started(m_options.width, m_options.height);
    shell::libraryLoad();
    shell::nativeInit(*m_engine, m_options.width, m_options.height);
}

void Driver::resize(int width, int height)
{
    // The size is read once, at start; later changes go through nativeInit.
    if (m_started)
        return;
    m_options.width = width;
    m_options.height = height;
}

// On a driver not yet started the shell is initialised twice: first at the size in the options,
// then at the size given here.
void Driver::nativeInit(int width, int height)
{
    start();
    if (m_options.recorder)
        m_options.recorder->nativeInit(width, height);
    shell::nativeInit(*m_engine, width, height);
}

engine::Touch Driver::touchAtDesign(double x, double y) const
{
    return { 0, viewFromDesign(x, y, m_engine->windowSize()) };
}

engine::Touch Driver::touchAtWindowPoint(double x, double y) const
{
    // A window point lies within the script's range of positions, yet on a window a point or so
    // wide it can stand for a design position beyond that range, which no recording of it could
    // name. It is moved in onto the farthest design position a script may name: far off every
    // node either way, and what the game is handed, logs and records is then one point a replay
    // hands it again.
    engine::Size window = m_engine->windowSize();
    engine::Touch t { 0, { float(x), float(y) } };
    // The hook is applied before the range test, so the test looks at the position the game would
    // be handed.
    if (m_options.viewFromWindow)
        t.view = m_options.viewFromWindow(t.view);
    if (window.width <= 0 || window.height <= 0)
        return t;
    // Scales to the 1024 x 768 canvas and turns y upwards: in a 2048 x 1536 window, view point
    // (512, 384) is design point (256, 576).
    double designX = t.view.x * 1024.0 / window.width;
    double designY = (window.height - t.view.y) * 768.0 / window.height;
    // A position in range is returned untouched, sparing it the rounding of a conversion to design
    // units and back.
    if (std::fabs(designX) <= maxScriptPosition && std::fabs(designY) <= maxScriptPosition)
        return t;
    designX = std::clamp(designX, -maxScriptPosition, maxScriptPosition);
    designY = std::clamp(designY, -maxScriptPosition, maxScriptPosition);
    return { 0, viewFromDesign(designX, designY, window) };
}

void Driver::touch(engine::TouchPhase phase, double x, double y, Units units)
{
    // Started first: a design position is placed on the window the start-up call sets.
    start();
    engine::Touch t = units == Units::Design ? touchAtDesign(x, y) : touchAtWindowPoint(x, y);
    // Recorded before the engine acts, with the window size the position was worked out for.
    if (m_options.recorder)
        m_options.recorder->touches(phase, { &t, 1 }, m_engine->windowSize());
    m_engine->touches(phase, { &t, 1 });
}

// No frame is stepped between the two phases, so the touch begins and ends at the same engine
// time.
void Driver::tap(double x, double y)
{
    touch(engine::TouchPhase::Began, x, y, Units::Design);
    touch(engine::TouchPhase::Ended, x, y, Units::Design);
}

void Driver::down(double x, double y)
{
    touch(engine::TouchPhase::Began, x, y, Units::Design);
}
void Driver::move(double x, double y)
{
    touch(engine::TouchPhase::Moved, x, y, Units::Design);
}
void Driver::up(double x, double y)
{
    touch(engine::TouchPhase::Ended, x, y, Units::Design);
}

void Driver::tapPixels(float x, float y)
{
    touch(engine::TouchPhase::Began, x, y, Units::WindowPoints);
    touch(engine::TouchPhase::Ended, x, y, Units::WindowPoints);
}

engine::Result<> Driver::tapPlace(PlaceKind kind, std::string_view name)
{
    // The place is looked up in the running scene, which exists only once the game has started.
    start();
    engine::Result<DesignPoint> place
        = findPlace(m_engine->runningScene(), m_engine->windowSize(), kind, name);
    if (!place.ok())
        return engine::Problem { place.problem() };
    // The recorder receives the touches at the position found, not the name.
    tap(place.value().x, place.value().y);
    return {};
}

void Driver::zoom(double factor, double x, double y)
{
    // Without a hook the call does nothing at all, not even start the game.
    if (!m_options.zoom)
        return;
    start();
    m_options.zoom(factor, x, y);
}

void Driver::pan(double dx, double dy)
{
    if (!m_options.pan)
        return;
    start();
    m_options.pan(dx, dy);
}

void Driver::back()
{
    start();
    if (m_options.recorder)
        m_options.recorder->backKey();
    m_engine->backKey();
}

void Driver::background()
{
    start();
    if (m_options.recorder)
        m_options.recorder->background();
    shell::enterBackground(*m_engine);
}

void Driver::foreground()
{
    start();
    if (m_options.recorder)
        m_options.recorder->foreground();
    shell::enterForeground(*m_engine);
}

void Driver::frames(std::int64_t count)
{
    start();
    std::int64_t stepped = 0;
    // Stops early once the game has ended, and the recorder gets the frames really stepped: if 600
    // are asked for and the game ends after 240, it is told 240. A negative count steps none.
    for (; stepped < count && !m_engine->hasEnded(); ++stepped)
        m_engine->step(1);
    if (m_options.recorder)
        m_options.recorder->stepped(stepped);
}

void Driver::wait(double seconds)
{
    // Sixty frames a second, rounded to the nearest frame: 0.5 s is 30 frames, 0.01 s is 1 and
    // 0.005 s is none.
    frames(std::llround(seconds * 60.0));
}

// Only reads: unlike dump, it neither starts the game nor records anything, and gives empty text
// when no scene runs.
std::string Driver::dumpText() const
{
    std::string text;
    if (const engine::Scene* scene = m_engine->runningScene()) {
        for (auto& line : engine::dumpLines(*scene)) {
            text += line;
            text += '\n';
        }
    }
    return text;
}

std::string Driver::stateText() const
{
    return shell::stateLine(*m_engine);
}

void Driver::dump()
{
    start();
    if (m_options.recorder)
        m_options.recorder->traceCommand("dump");
    const engine::Scene* scene = m_engine->runningScene();
    // The begin and end lines are written even without a scene, as "begin none" and "end", so each
    // dump in the trace has clear bounds.
    m_trace.emit("dump", "begin " + std::string(scene ? scene->name() : "none"));
    if (scene) {
        for (auto& line : engine::dumpLines(*scene))
            m_trace.emit("dump", line);
    }
    m_trace.emit("dump", "end");
}

void Driver::state()
{
    start();
    if (m_options.recorder)
        m_options.recorder->traceCommand("state");
    m_trace.emit("state", stateText());
}

// Does not start the game, unlike dump and state, so a note can stand in the trace ahead of
// start-up.
void Driver::echo(std::string_view text)
{
    if (m_options.recorder)
        m_options.recorder->traceCommand("echo " + std::string(text));
    m_trace.emit("echo", text);
}

engine::Result<> Driver::screenshot(const std::string& file)
{
    start();
    // The game has been started by now even when there is no hook to draw with and the call
    // returns a problem.
    if (!m_options.screenshot)
        return engine::Problem { "no renderer to draw it" };
    return m_options.screenshot(file);
}

}
