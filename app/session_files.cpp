#include "app/session_files.h"

#include "driver/recorder.h"
#include "driver/script.h"
#include "driver/trace.h"
#include "engine/engine.h"
#include <cerrno>
#include <cstring>

#ifdef LETTERHUNT_HAVE_SDL
#include "platform/sdl/desktop.h"
#endif

namespace app {

std::unique_ptr<SessionFiles> SessionFiles::open(const Options& o)
{
    std::unique_ptr<SessionFiles> files(new SessionFiles);
    if (!o.trace.empty()) {
        files->m_trace = std::fopen(o.trace.c_str(), "w");
        if (!files->m_trace) {
            std::fprintf(stderr, "letterhunt: cannot write the trace file %s (%s)\n",
                driver::quoted(o.trace, 1024).c_str(), std::strerror(errno));
            return nullptr;
        }
    }
    if (!o.record.empty()) {
        std::string error;
        files->m_recorder = driver::Recorder::open(o.record, error);
        if (!files->m_recorder) {
            std::fprintf(stderr, "letterhunt: cannot write the recording %s (%s)\n",
                driver::quoted(o.record, 1024).c_str(), error.c_str());
            return nullptr;
        }
    }
    return files;
}

SessionFiles::~SessionFiles()
{
    if (m_trace)
        std::fclose(m_trace);
}

#ifdef LETTERHUNT_HAVE_SDL

namespace {

// Real-time play's own lines on standard error, as without a trace file.
class StderrLines final : public engine::LogSink, public engine::HostSink {
public:
    void logLine(std::string_view line) override
    {
        std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    }
    void openUrl(std::string_view command) override
    {
        std::fprintf(stderr, "host: %.*s\n", int(command.size()), command.data());
    }
};

// Hands the back end's view of the session to the recorder.
class Recording final : public desktop::InputWatcher {
public:
    explicit Recording(driver::Recorder& recorder)
        : m_recorder(recorder)
    {
    }
    void started(int width, int height) override { m_recorder.started(width, height); }
    void touches(
        engine::TouchPhase phase, std::span<const engine::Touch> touches, engine::Size window) override
    {
        m_recorder.touches(phase, touches, window);
    }
    void backKey() override { m_recorder.backKey(); }
    void background() override { m_recorder.background(); }
    void foreground() override { m_recorder.foreground(); }
    void stepped(int frames) override { m_recorder.stepped(frames); }

private:
    driver::Recorder& m_recorder;
};

}

int SessionFiles::playRealTime(desktop::Desktop& backEnd, std::uint64_t seed)
{
    desktop::RealTimeOptions options { .seed = seed };
    std::unique_ptr<Recording> recording;
    if (m_recorder) {
        recording = std::make_unique<Recording>(*m_recorder);
        options.input = recording.get();
    }
    StderrLines lines;
    driver::Trace trace;
    if (m_trace) {
        trace.setCopy(m_trace);
        trace.setKeep(false);
        trace.setClock([] { return engine::Engine::exists() ? engine::Engine::current().time() : 0.0; });
        trace.forwardAudio(&backEnd.audio());
        trace.forwardHost(&lines);
        trace.forwardLog(&lines);
        options.log = &trace;
        options.host = &trace;
        options.audio = &trace;
        options.events = &trace;
    }
    return backEnd.playRealTime(options);
}

#else

int SessionFiles::playRealTime(desktop::Desktop&, std::uint64_t)
{
    return 1;
}

#endif

}
