#include "app/session_files.h"

#include "driver/recorder.h"
#include "driver/script.h"
#include "driver/trace.h"
#include "engine/engine.h"
#include "engine/quoted_text.h"
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <vector>

#ifdef LETTERHUNT_HAVE_SDL
#include "platform/sdl/desktop.h"
#endif

namespace app {

namespace {

enum class Direction { Input, Output };

// A file the run reads or writes: named by a flag, or one of the standard streams.
struct RunFile {
    Direction direction;
    std::string shown; // how messages name it
    std::optional<struct stat> status; // when it exists
    std::filesystem::path path; // for a named output that does not exist yet; else empty
};

RunFile named(Direction direction, const char* flag, const std::string& name)
{
    RunFile f { direction, std::string(flag) + " " + engine::quoted(name, engine::shownPathLength),
        std::nullopt, {} };
    struct stat st { };
    if (::stat(name.c_str(), &st) == 0) {
        f.status = st;
    } else if (direction == Direction::Output) {
        std::error_code error;
        f.path = std::filesystem::weakly_canonical(std::filesystem::absolute(name, error), error);
    }
    return f;
}

RunFile stream(Direction direction, const char* shown, int fd)
{
    RunFile f { direction, shown, std::nullopt, {} };
    struct stat st { };
    if (::fstat(fd, &st) == 0)
        f.status = st;
    return f;
}

// Only a regular file is destroyed by being emptied or mixed; a terminal, a pipe or a device
// such as /dev/null may well be an input and an output at once.
bool sameFile(const RunFile& a, const RunFile& b)
{
    if (a.status && b.status)
        return S_ISREG(a.status->st_mode) && S_ISREG(b.status->st_mode)
            && a.status->st_dev == b.status->st_dev && a.status->st_ino == b.status->st_ino;
    // Two outputs that do not exist yet are one file when their paths are.
    return !a.status && !b.status && !a.path.empty() && a.path == b.path;
}

}

engine::Result<> clashingFiles(const Options& o)
{
    std::vector<RunFile> files;
    if (o.script == "-")
        files.push_back(stream(Direction::Input, "standard input", 0));
    else if (!o.script.empty())
        files.push_back(named(Direction::Input, "--script", o.script));
    if (!o.assets.empty())
        files.push_back(named(Direction::Input, "--assets", o.assets));
    files.push_back(stream(Direction::Output, "standard output", 1));
    if (!o.trace.empty())
        files.push_back(named(Direction::Output, "--trace", o.trace));
    if (!o.record.empty())
        files.push_back(named(Direction::Output, "--record", o.record));
    for (std::size_t i = 0; i < files.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const RunFile& output = files[i];
            const RunFile& other = files[j];
            if (output.direction != Direction::Output || !sameFile(output, other))
                continue;
            if (other.direction == Direction::Input)
                return engine::Problem { output.shown + " is the same file as " + other.shown
                    + ": writing it would destroy that input; give the output another file" };
            return engine::Problem { other.shown + " and " + output.shown
                + " are the same file; give each output its own" };
        }
    }
    return {};
}

engine::Result<std::unique_ptr<SessionFiles>> SessionFiles::open(const Options& o)
{
    std::unique_ptr<SessionFiles> files(new SessionFiles);
    if (!o.trace.empty()) {
        files->m_traceName = o.trace;
        files->m_trace = std::fopen(o.trace.c_str(), "w");
        if (!files->m_trace)
            return engine::Problem { "cannot write the trace file "
                + engine::quoted(o.trace, engine::shownPathLength) + " (" + std::strerror(errno) + ")" };
    }
    if (!o.record.empty()) {
        engine::Result<std::unique_ptr<driver::Recorder>> recorder = driver::Recorder::open(o.record);
        if (!recorder.ok())
            return engine::Problem { "cannot write the recording "
                + engine::quoted(o.record, engine::shownPathLength) + " (" + recorder.problem() + ")" };
        files->m_recorder = std::move(recorder).value();
    }
    return files;
}

SessionFiles::~SessionFiles()
{
    (void)finish();
}

bool SessionFiles::finish()
{
    bool ok = true;
    if (m_trace) {
        // A failed line was said when it failed, and the copy stopped there; the close says its own.
        bool failedBefore = std::ferror(m_trace) != 0;
        int closed = std::fclose(m_trace);
        int error = errno;
        m_trace = nullptr;
        if (closed != 0 && !failedBefore)
            std::fprintf(stderr, "letterhunt: the trace file %s could not be written (%s)\n",
                engine::quoted(m_traceName, engine::shownPathLength).c_str(), std::strerror(error));
        ok = !failedBefore && closed == 0;
    }
    if (m_recorder) {
        ok = m_recorder->finish() && ok;
        m_recorder.reset();
    }
    return ok;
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
        trace.setCopy(m_trace, m_traceName);
        trace.setKeep(false);
        // Stamped 0 until the engine is made, as its clock starts there.
        options.engineMade
            = [&trace](const engine::Engine& engine) { trace.setClock([&engine] { return engine.time(); }); };
        trace.forwardAudio(&backEnd.audio());
        trace.forwardHost(&lines);
        trace.forwardLog(&lines);
        options.log = &trace;
        options.host = &trace;
        options.audio = &trace;
        options.events = &trace;
    }
    const int status = backEnd.playRealTime(options);
    trace.setClock({});
    return status;
}

#else

int SessionFiles::playRealTime(desktop::Desktop&, std::uint64_t)
{
    return 1;
}

#endif

}
