#include "driver/driver.h"

#include "engine/asset_location.h"
#include "engine/node_dump.h"
#include "engine/scene.h"
#include "shell/entry.h"
#include "shell/state_line.h"
#include <cmath>

namespace driver {

Driver::Driver(DriverOptions options)
    : m_options(std::move(options))
    , m_trace(m_options.traceOut)
{
    m_trace.forwardAudio(m_options.audio);
    m_trace.forwardHost(m_options.host);
    engine::Services services = m_trace.services();
    services.fonts = m_options.fonts ? m_options.fonts : &m_fonts;
    services.renderer = m_options.renderer;
    if (!m_options.assets) {
        m_assets = engine::openAssetLocation(m_options.assetRoot, &m_trace);
        if (m_options.gate)
            m_gatedAssets = std::make_unique<engine::GatedAssets>(*m_assets, *m_options.gate);
    }
    services.assets = m_options.assets ? m_options.assets
        : m_gatedAssets                ? static_cast<engine::AssetSource*>(m_gatedAssets.get())
                                       : m_assets.get();
    services.gate = m_options.gate;
    if (m_options.gate)
        m_options.gate->setLog(&m_trace);
    m_engine = std::make_unique<engine::Engine>(services, m_options.seed);
    m_trace.setClock([e = m_engine.get()] { return e->time(); });
}

Driver::~Driver()
{
    m_engine.reset();
    if (m_options.gate)
        m_options.gate->setLog(nullptr);
}

void Driver::start()
{
    if (m_started)
        return;
    m_started = true;
    shell::libraryLoad();
    shell::nativeInit(m_options.width, m_options.height);
}

void Driver::resize(int width, int height)
{
    if (m_started)
        return;
    m_options.width = width;
    m_options.height = height;
}

void Driver::nativeInit(int width, int height)
{
    start();
    shell::nativeInit(width, height);
}

engine::Touch Driver::touchAtDesign(float x, float y) const
{
    engine::Size w = m_engine->windowSize();
    float glx = x * w.width / 1024.0f;
    float gly = y * w.height / 768.0f;
    return { 0, { glx, w.height - gly } };
}

void Driver::touch(engine::TouchPhase phase, float x, float y, Units units)
{
    // Started first: a design position is placed on the window the start-up call sets.
    start();
    engine::Touch t = units == Units::Design ? touchAtDesign(x, y) : engine::Touch { 0, { x, y } };
    m_engine->touches(phase, { &t, 1 });
}

void Driver::tap(float x, float y)
{
    touch(engine::TouchPhase::Began, x, y, Units::Design);
    touch(engine::TouchPhase::Ended, x, y, Units::Design);
}

void Driver::down(float x, float y)
{
    touch(engine::TouchPhase::Began, x, y, Units::Design);
}
void Driver::move(float x, float y)
{
    touch(engine::TouchPhase::Moved, x, y, Units::Design);
}
void Driver::up(float x, float y)
{
    touch(engine::TouchPhase::Ended, x, y, Units::Design);
}

void Driver::tapPixels(float x, float y)
{
    touch(engine::TouchPhase::Began, x, y, Units::WindowPoints);
    touch(engine::TouchPhase::Ended, x, y, Units::WindowPoints);
}

void Driver::back()
{
    start();
    m_engine->backKey();
}

void Driver::background()
{
    start();
    shell::enterBackground();
}

void Driver::foreground()
{
    start();
    shell::enterForeground();
}

void Driver::frames(std::int64_t count)
{
    start();
    for (std::int64_t i = 0; i < count && !m_engine->hasEnded(); ++i)
        m_engine->step(1);
}

void Driver::wait(double seconds)
{
    frames(std::llround(seconds * 60.0));
}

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
    const engine::Scene* scene = m_engine->runningScene();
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
    m_trace.emit("state", stateText());
}

void Driver::echo(std::string_view text)
{
    m_trace.emit("echo", text);
}

std::string Driver::screenshot(const std::string& file)
{
    start();
    if (!m_options.screenshot)
        return "no renderer to draw it";
    return m_options.screenshot(file);
}

}
