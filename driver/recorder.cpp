#include "driver/recorder.h"

#include "driver/script.h"
#include "engine/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace driver {

namespace {

float viewX(double x, float width)
{
    return static_cast<float>(x * width / 1024.0);
}
float viewY(double y, float height)
{
    return static_cast<float>(height - y * height / 768.0);
}

// The double near `guess` whose image under `map` is `target`. The double quotient is within a
// few of its units of the exact one, far closer than half a float apart, so it is nearly always
// `guess` itself; the neighbours cover a rounding that fell the other way.
template <class Map> double invert(double guess, float target, Map map)
{
    double down = guess;
    double up = guess;
    if (map(guess) == target)
        return guess;
    for (int i = 0; i < 64; ++i) {
        down = std::nextafter(down, -INFINITY);
        up = std::nextafter(up, INFINITY);
        if (map(down) == target)
            return down;
        if (map(up) == target)
            return up;
    }
    return guess;
}

// The shortest decimal that reads back as this very double, as scripts read numbers.
std::string number(double value)
{
    if (!std::isfinite(value))
        return "0";
    std::string s = engine::shortestNumberText(value, engine::NumberForm::Fixed);
    return s == "-0" ? "0" : s;
}

}

engine::Vec2 viewFromDesign(double x, double y, engine::Size window)
{
    return { viewX(x, window.width), viewY(y, window.height) };
}

DesignPoint designFromView(engine::Vec2 view, engine::Size window)
{
    if (window.width <= 0 || window.height <= 0)
        return { view.x, view.y };
    double x = invert(
        double(view.x) * 1024.0 / window.width, view.x, [&](double c) { return viewX(c, window.width); });
    double y = invert((double(window.height) - view.y) * 768.0 / window.height, view.y,
        [&](double c) { return viewY(c, window.height); });
    return { x, y };
}

engine::Result<std::unique_ptr<Recorder>> Recorder::open(const std::string& file)
{
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (!out)
        return engine::Problem { std::strerror(errno) };
    return std::make_unique<Recorder>(out);
}

Recorder::Recorder(std::FILE* out)
    : m_out(out)
{
    line("# A recorded session; replay it with: letterhunt --headless --script FILE");
}

Recorder::~Recorder()
{
    (void)finish();
}

bool Recorder::finish()
{
    owedFrames();
    if (!m_out)
        return m_ok;
    std::FILE* out = m_out;
    m_out = nullptr;
    if (std::fclose(out) != 0 && m_ok) {
        m_ok = false;
        std::fprintf(stderr, "letterhunt: the recording could not be written (%s)\n", std::strerror(errno));
    }
    return m_ok;
}

void Recorder::line(std::string_view text)
{
    if (!m_out || !m_ok)
        return;
    std::fwrite(text.data(), 1, text.size(), m_out);
    std::fputc('\n', m_out);
    if (std::fflush(m_out) != 0 || std::ferror(m_out)) {
        m_ok = false;
        std::fprintf(
            stderr, "letterhunt: the recording could not be written further (%s)\n", std::strerror(errno));
    }
}

void Recorder::owedFrames()
{
    if (m_owed <= 0)
        return;
    std::int64_t owed = m_owed;
    m_owed = 0;
    // A stretch longer than one command may ask for goes out as several.
    for (; owed > maxScriptFrames; owed -= maxScriptFrames)
        line("frames " + std::to_string(maxScriptFrames));
    line("frames " + std::to_string(owed));
}

void Recorder::started(int width, int height)
{
    owedFrames();
    line("size " + std::to_string(width) + " " + std::to_string(height));
    line("start");
}

void Recorder::nativeInit(int width, int height)
{
    owedFrames();
    line("init " + std::to_string(width) + " " + std::to_string(height));
}

void Recorder::touches(engine::TouchPhase phase, std::span<const engine::Touch> touches, engine::Size window)
{
    if (touches.empty())
        return;
    owedFrames();
    const char* verb = "down";
    switch (phase) {
    case engine::TouchPhase::Began:
        verb = "down";
        break;
    case engine::TouchPhase::Moved:
        verb = "move";
        break;
    case engine::TouchPhase::Ended:
        verb = "up";
        break;
    case engine::TouchPhase::Cancelled:
        line("# " + std::to_string(touches.size())
            + " touch(es) cancelled here; scripts cannot cancel, so the replay does not");
        return;
    }
    if (touches.size() > 1)
        line("# " + std::to_string(touches.size()) + " touches at once, replayed one after another");
    for (const engine::Touch& t : touches) {
        DesignPoint d = designFromView(t.view, window);
        // A script names positions within its range only. The driver keeps every touch it is
        // given inside that range, so a scripted touch replays exactly; a touch from a back end
        // lies within a few window sizes of its window, far inside it. One beyond it (a window a
        // point or two wide) is moved onto the bound: still far off every node, so a replay hits
        // the same nothing, and only the touch's logged coordinate can tell.
        d.x = std::clamp(d.x, -maxScriptPosition, maxScriptPosition);
        d.y = std::clamp(d.y, -maxScriptPosition, maxScriptPosition);
        line(std::string(verb) + " " + number(d.x) + " " + number(d.y));
    }
}

void Recorder::backKey()
{
    owedFrames();
    line("back");
}

void Recorder::background()
{
    owedFrames();
    line("background");
}

void Recorder::foreground()
{
    owedFrames();
    line("foreground");
}

void Recorder::stepped(std::int64_t frames)
{
    if (frames > 0)
        m_owed += frames;
}

void Recorder::traceCommand(std::string_view text)
{
    owedFrames();
    line(text);
}

}
