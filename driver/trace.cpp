/*
 * Turns each call on the engine's sinks into one line of text and sends it through emit, which
 * alone stamps the time and writes to the streams or the kept list. Log, host and audio calls then
 * go on to a forward sink if one is set; scene and engine requests end here. Tracing comes before
 * forwarding, so anything a forward sink logs back through this trace appears after the request
 * that caused it.
 */
#include "driver/trace.h"

#include "driver/script.h"
#include "engine/engine.h"
#include "engine/quoted_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace driver {

void Trace::emit(std::string_view kind, std::string_view text)
{
    char stamp[32];
    // Without a clock the stamp is 0.000. At 1.5 seconds, kind "audio" and text "stop-music" give
    // "1.500 audio stop-music".
    std::snprintf(stamp, sizeof stamp, "%.3f ", m_clock ? m_clock() : 0.0);
    std::string line = stamp;
    line.append(kind);
    line.push_back(' ');
    line.append(text);
    if (m_out) {
        std::fwrite(line.data(), 1, line.size(), m_out);
        std::fputc('\n', m_out);
    }
    if (m_copy) {
        std::fwrite(line.data(), 1, line.size(), m_copy);
        std::fputc('\n', m_copy);
        // The flush makes a failed write show up at this line instead of at some later one; ferror
        // also catches an error left by the two writes above when the flush itself succeeds.
        if (std::fflush(m_copy) != 0 || std::ferror(m_copy)) {
            std::fprintf(stderr, "letterhunt: the trace file %s could not be written further (%s)\n",
                engine::quoted(m_copyName, engine::shownPathLength).c_str(), std::strerror(errno));
            // Forgetting the stream is what keeps the message to a single one. It is not closed
            // here, since it belongs to the caller of setCopy.
            m_copy = nullptr;
        }
    }
    // Must stay the last use of the line, because its text is moved away.
    if (m_keep)
        m_lines.push_back(std::move(line));
}

void Trace::logLine(std::string_view line)
{
    emit("log", line);
    if (m_logForward)
        m_logForward->logLine(line);
}

void Trace::openUrl(std::string_view command)
{
    emit("host", command);
    if (m_hostForward)
        m_hostForward->openUrl(command);
}

void Trace::playMusic(std::string_view file, engine::Looping looping)
{
    std::string text = looping == engine::Looping::Loop ? "play-music loop " : "play-music once ";
    text.append(file);
    emit("audio", text);
    if (m_audioForward)
        m_audioForward->playMusic(file, looping);
}

void Trace::expectMusic(std::string_view file)
{
    if (m_audioForward)
        m_audioForward->expectMusic(file);
}

void Trace::stopMusic()
{
    emit("audio", "stop-music");
    if (m_audioForward)
        m_audioForward->stopMusic();
}

void Trace::pauseMusic()
{
    emit("audio", "pause-music");
    if (m_audioForward)
        m_audioForward->pauseMusic();
}

void Trace::resumeMusic()
{
    emit("audio", "resume-music");
    if (m_audioForward)
        m_audioForward->resumeMusic();
}

void Trace::playEffect(std::string_view file)
{
    std::string text = "play-effect ";
    text.append(file);
    emit("audio", text);
    if (m_audioForward)
        m_audioForward->playEffect(file);
}

void Trace::stopAllEffects()
{
    emit("audio", "stop-all-effects");
    if (m_audioForward)
        m_audioForward->stopAllEffects();
}

void Trace::resumeAllEffects()
{
    emit("audio", "resume-all-effects");
    if (m_audioForward)
        m_audioForward->resumeAllEffects();
}

void Trace::sceneRequested(std::string_view layerName, const engine::Transition& transition)
{
    std::string text(layerName);
    switch (transition.kind) {
    case engine::TransitionKind::None:
        text += " none";
        break;
    case engine::TransitionKind::Fade: {
        char buf[48];
        // One decimal: a fade of 0.54 seconds to a layer "Menu" is traced as "scene Menu fade
        // 0.5".
        std::snprintf(buf, sizeof buf, " fade %.1f", transition.seconds);
        text += buf;
        break;
    }
    }
    emit("scene", text);
}

void Trace::engineRequested(engine::EngineRequest request, double value)
{
    switch (request) {
    case engine::EngineRequest::Pause:
        emit("engine", "pause");
        return;
    case engine::EngineRequest::Resume:
        emit("engine", "resume");
        return;
    case engine::EngineRequest::End:
        emit("engine", "end");
        return;
    case engine::EngineRequest::StatsOff:
        emit("engine", "stats off");
        return;
    case engine::EngineRequest::StatsOn:
        emit("engine", "stats on");
        return;
    case engine::EngineRequest::Interval: {
        char buf[48];
        // Only this request uses the value. Frame intervals need the six decimals: 1/60 reads
        // 0.016667, where three would leave 0.017.
        std::snprintf(buf, sizeof buf, "interval %.6f", value);
        emit("engine", buf);
        return;
    }
    }
}

// The result points back at this trace, which must therefore outlive whatever uses it.
engine::Services Trace::services()
{
    engine::Services s;
    s.log = this;
    s.host = this;
    s.audio = this;
    s.events = this;
    return s;
}

}
