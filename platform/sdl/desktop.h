// The desktop back end as a run sees it: SDL started for the life of one run,
// a draw target (a real window, or SDL's offscreen software renderer, which needs no display),
// the system fonts, sound and the scene renderer, offered as the engine's services; a screenshot
// of the current frame; and the back end's own real-time loop. No SDL header is included here.
#pragma once

#include "engine/geometry.h"
#include "engine/layer.h"
#include "engine/result.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace engine {
class AcquisitionGate;
class AssetSource;
class GatedAssets;
class AudioSink;
class Engine;
class EventSink;
class FontMetrics;
class HostSink;
class LogSink;
class Renderer;
}

namespace desktop {

class Audio;
class DrawTarget;
class NoteSink;
class Fonts;
class Libraries;
class SceneRenderer;
struct Mark;

enum class Display { Window, Offscreen };
// What moves the game's clock: a driver, in virtual time (the window is then not paced by
// vsync), or this back end's own loop in real time (its window needs a display to be seen on).
enum class Clock { Virtual, Real };

// Looks at the game between the passes of the real-time loop, on the loop's thread: a caller that
// plays as a user (a test) reads what the game shows there and queues its next events.
class FrameWatcher {
public:
    virtual ~FrameWatcher() = default;
    // After each pass of the loop that stepped frames, unless the game has ended.
    virtual void stepped(engine::Engine& engine) = 0;
};

// Sees, in the order the real-time loop makes them, the start, each input the game is handed
// and each run of frames stepped: enough to write the session down and play it again.
class InputWatcher {
public:
    virtual ~InputWatcher() = default;
    // Library load and the first start-up call, with the window size.
    virtual void started(int width, int height) = 0;
    // A touch set handed to the engine, in its view coordinates on a window of `window`.
    virtual void touches(
        engine::TouchPhase phase, std::span<const engine::Touch> touches, engine::Size window)
        = 0;
    virtual void backKey() = 0;
    virtual void background() = 0;
    virtual void foreground() = 0;
    virtual void stepped(int frames) = 0;
};

// What real-time play is handed besides the seed; every pointer may be null.
struct RealTimeOptions {
    std::uint64_t seed { 1 };
    FrameWatcher* watcher { nullptr }; // sees the game after every pass that stepped frames
    InputWatcher* input { nullptr };
    // Sinks in place of standard error for log lines and host commands; `audio` gets every audio
    // request in place of the sound device (and passes them on to audio() to be heard); `events`
    // gets the scene and engine requests.
    engine::LogSink* log { nullptr };
    engine::HostSink* host { nullptr };
    engine::AudioSink* audio { nullptr };
    engine::EventSink* events { nullptr };
    // Told of the engine once it is made and the game has started, before the first pass; it
    // lives until playRealTime returns.
    std::function<void(const engine::Engine&)> engineMade {};
};

struct DesktopOptions {
    std::string assetRoot; // a folder, or a zip archive
    int width { 1024 }; // window size in points
    int height { 768 };
    // Counts the run's acquisitions and fails those its plan names: the asset source reads
    // through it, and the pictures, sounds and fonts ask it. Null: none. Must outlive the Desktop.
    engine::AcquisitionGate* gate { nullptr };
};

class Desktop {
public:
    // Starts SDL, then makes the draw target, fonts, audio and renderer; the sound device is
    // opened after the first frame is shown, SDL's companion libraries loaded on first use. Null,
    // with a line on standard error, when SDL or the window or surface cannot be started, or when
    // a real-time window would have no display to be shown on.
    [[nodiscard]] static std::unique_ptr<Desktop> start(
        Display display, Clock clock, const DesktopOptions& options);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The window size in use: the one asked for, brought into 1..16384 points (with a line).
    [[nodiscard]] int width() const { return m_options.width; }
    [[nodiscard]] int height() const { return m_options.height; }

    // The engine's services this back end implements, valid for the life of this object. The
    // asset source is the one the pictures and sounds are read through, and an engine driven
    // for this back end must read through it too.
    [[nodiscard]] engine::AssetSource& assets();
    [[nodiscard]] engine::Renderer& renderer();
    [[nodiscard]] engine::FontMetrics& fonts();
    [[nodiscard]] engine::AudioSink& audio();

    // Draws the current engine's scenes and writes them as a PNG, or says what went wrong.
    engine::Result<> screenshot(const std::string& file);
    // The same with `marks` drawn over the picture.
    engine::Result<> screenshot(const std::string& file, std::span<const Mark> marks);
    // The view for a script: magnify to `factor` (1 to 4) around the design point (x, y), which
    // keeps its place on the window; move the magnified view by design units (x right, y up);
    // a window point (origin top left) through the view to the game's view coordinates.
    void zoomView(double factor, double x, double y);
    void panView(double dx, double dy);
    [[nodiscard]] engine::Vec2 viewFromWindow(engine::Vec2 windowPoint) const;

    // For a window whose clock a driver moves: after the frames the engine draws, shows the
    // picture now and then (at most 60 times a real second), so that the run can be watched.
    void presentDrivenFrames();

    // For a desktop started with Clock::Real: plays in real time until the game ends or the
    // window closes, log lines and host commands on standard error; `watcher`, if given, sees the
    // game after every pass that stepped frames. Returns the exit status.
    [[nodiscard]] int playRealTime(std::uint64_t seed, FrameWatcher* watcher = nullptr)
    {
        return playRealTime({ .seed = seed, .watcher = watcher });
    }
    [[nodiscard]] int playRealTime(const RealTimeOptions& options);

private:
    friend class RealTimeLoop;
    Desktop() = default;
    // After each frame presented (or, offscreen, handed over): the first opens the audio.
    void frameShown();

    DesktopOptions m_options;
    // Made in this order and released in the reverse one.
    std::unique_ptr<NoteSink> m_notes;
    std::unique_ptr<engine::AssetSource> m_assets;
    std::unique_ptr<engine::GatedAssets> m_gatedAssets; // m_assets through the gate, if any
    std::unique_ptr<Libraries> m_libraries;
    std::unique_ptr<DrawTarget> m_target;
    std::unique_ptr<Fonts> m_fonts;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<SceneRenderer> m_renderer;
};

}
