// The trace: every log line, host command, audio request and scene or engine request, one a
// line as "T KIND TEXT" with T the engine's virtual time. It implements the engine's sinks and
// either prints the lines (when given a stream) or keeps them for a reader in the same process
// (tests, the monkey), never both: a printed run of any length holds no line in memory.
#pragma once

#include "engine/services.h"
#include "engine/transition.h"
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Services;
}

namespace driver {

class Trace final : public engine::LogSink,
                    public engine::HostSink,
                    public engine::AudioSink,
                    public engine::EventSink {
public:
    // `out` may be null: the lines are then kept, for lines() to read, until clear().
    explicit Trace(std::FILE* out = nullptr)
        : m_out(out)
        , m_keep(out == nullptr)
    {
    }

    // Where the time of each line comes from (seconds); 0 without one.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    // A second stream that gets every line too, flushed as each is written (a trace file named
    // `name` in messages). Once a write to it fails, that is said once on standard error and the
    // copy gets no more lines; its owner sees the failure in the stream's error flag.
    void setCopy(std::FILE* copy, std::string name)
    {
        m_copy = copy;
        m_copyName = std::move(name);
    }
    // Optional further sinks that get every request after it is traced (a real audio device, host).
    void forwardAudio(engine::AudioSink* sink) { m_audioForward = sink; }
    void forwardHost(engine::HostSink* sink) { m_hostForward = sink; }
    void forwardLog(engine::LogSink* sink) { m_logForward = sink; }

    // Services with this trace as the log, host, audio and event sink; the rest left unset.
    [[nodiscard]] engine::Services services();

    void emit(std::string_view kind, std::string_view text);
    [[nodiscard]] const std::vector<std::string>& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }
    // A trace without an output stream that nobody reads keeps nothing either.
    void setKeep(bool keep) { m_keep = keep; }

    void logLine(std::string_view line) override;
    void openUrl(std::string_view command) override;
    void playMusic(std::string_view file, engine::Looping looping) override;
    // Passed on without a line: it asks for nothing to be heard.
    void expectMusic(std::string_view file) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void playEffect(std::string_view file) override;
    void stopAllEffects() override;
    void resumeAllEffects() override;
    void sceneRequested(std::string_view layerName, const engine::Transition& transition) override;
    void engineRequested(engine::EngineRequest request, double value) override;

private:
    std::FILE* m_out;
    std::FILE* m_copy { nullptr };
    std::string m_copyName;
    std::function<double()> m_clock;
    std::vector<std::string> m_lines;
    bool m_keep;
    engine::AudioSink* m_audioForward { nullptr };
    engine::HostSink* m_hostForward { nullptr };
    engine::LogSink* m_logForward { nullptr };
};

}
