// The files a session writes besides its output: the trace file (--trace) and the recording
// (--record), opened before the run and closed after it, and the real-time play that feeds them.
#pragma once

#include "app/command_line.h"
#include <cstdint>
#include <cstdio>
#include <memory>

namespace desktop {
class Desktop;
}
namespace driver {
class Recorder;
}

namespace app {

class SessionFiles {
public:
    // Opens the files the options name; null, with a message on standard error, when one cannot
    // be opened for writing.
    [[nodiscard]] static std::unique_ptr<SessionFiles> open(const Options& options);
    ~SessionFiles();
    SessionFiles(const SessionFiles&) = delete;
    SessionFiles& operator=(const SessionFiles&) = delete;

    // Null when not asked for.
    [[nodiscard]] std::FILE* trace() const { return m_trace; }
    [[nodiscard]] driver::Recorder* recorder() const { return m_recorder.get(); }

    // Real-time play on the desktop back end, its trace written to the trace file (the lines
    // still on standard error as without one) and its input to the recording.
    [[nodiscard]] int playRealTime(desktop::Desktop& backEnd, std::uint64_t seed);

private:
    SessionFiles() = default;
    std::FILE* m_trace { nullptr };
    std::unique_ptr<driver::Recorder> m_recorder;
};

}
