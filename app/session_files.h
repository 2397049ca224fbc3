// The files a session writes besides its output: the trace file (--trace) and the recording
// (--record), opened before the run and closed after it, and the real-time play that feeds them.
#pragma once

#include "app/command_line.h"
#include "engine/result.h"
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace desktop {
class Desktop;
}
namespace driver {
class Recorder;
}

namespace app {

// What stops a run before anything is written: an output (the trace file, the recording,
// standard output) that is the same file as an input (the script, standard input, the asset
// archive) or as another output, which writing would destroy or mix: the problem names both.
engine::Result<> clashingFiles(const Options& options);

class SessionFiles {
public:
    // Opens the files the options name, or says which one cannot be opened for writing.
    static engine::Result<std::unique_ptr<SessionFiles>> open(const Options& options);
    ~SessionFiles();
    SessionFiles(const SessionFiles&) = delete;
    SessionFiles& operator=(const SessionFiles&) = delete;

    // Null when not asked for.
    [[nodiscard]] std::FILE* trace() const { return m_trace; }
    [[nodiscard]] const std::string& traceName() const { return m_traceName; }
    [[nodiscard]] driver::Recorder* recorder() const { return m_recorder.get(); }

    // Real-time play on the desktop back end, its trace written to the trace file (the lines
    // still on standard error as without one) and its input to the recording.
    [[nodiscard]] int playRealTime(desktop::Desktop& backEnd, std::uint64_t seed);

    // Closes both files once the run is over; false when either was not written in full, said
    // once on standard error.
    [[nodiscard]] bool finish();

private:
    SessionFiles() = default;
    std::FILE* m_trace { nullptr };
    std::string m_traceName;
    std::unique_ptr<driver::Recorder> m_recorder;
};

}
