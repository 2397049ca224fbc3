// The session recorder: writes the input a game receives as a script that replays it, as it
// happens. `size W H` and `start` first, then each event as the engine got it, with `frames N`
// between them for the frames stepped in the meantime. Positions go out in design units with as
// many decimals as it takes for a replay to land on the very same window point. Every line is
// one a script accepts: a long stretch of frames is split, and a position stays inside the
// script's range. Every line is flushed as it is written, so a session that is killed leaves
// each event up to the kill.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/result.h"
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace driver {

// A design position (1024 x 768 canvas, origin bottom left) as a touch's view point (window
// points, origin top left) on a window of `window`: x · width / 1024 and height - y · height / 768,
// worked in double precision and rounded once to the touch's float.
[[nodiscard]] engine::Vec2 viewFromDesign(double x, double y, engine::Size window);

// A design position as doubles, which a script's decimal numbers carry whole.
struct DesignPoint {
    double x { 0 };
    double y { 0 };
};
// The design position that viewFromDesign maps onto `view` exactly.
[[nodiscard]] DesignPoint designFromView(engine::Vec2 view, engine::Size window);

class Recorder {
public:
    // Opens `file` for writing (emptied), or says why it cannot.
    static engine::Result<std::unique_ptr<Recorder>> open(const std::string& file);
    // Writes to `out`, which the recorder closes when it goes.
    explicit Recorder(std::FILE* out);
    // Finishes the recording when finish() has not.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Library load and the first start-up call, with the window size it was given.
    void started(int width, int height);
    // A further start-up call.
    void nativeInit(int width, int height);
    // A touch set as the engine received it, on a window of `window` points. A set of several
    // touches is written one touch after another (scripts have one touch), and a cancelled one
    // as a comment: neither replays exactly, and the comment says so.
    void touches(engine::TouchPhase phase, std::span<const engine::Touch> touches, engine::Size window);
    void backKey();
    void background();
    void foreground();
    void stepped(std::int64_t frames);
    // A script command that puts lines in the trace without being input (dump, state, echo),
    // copied so that the replay's trace holds them too.
    void traceCommand(std::string_view line);
    // False once a write has failed (said once on standard error).
    [[nodiscard]] bool ok() const { return m_ok; }
    // Writes the frames stepped since the last event, so that a replay runs as long, and closes
    // the file; false when any write or the close failed (said once on standard error).
    [[nodiscard]] bool finish();

private:
    void line(std::string_view text);
    void owedFrames();

    std::FILE* m_out;
    std::int64_t m_owed { 0 };
    bool m_ok { true };
};

}
