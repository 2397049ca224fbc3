// The driver: runs the game on a virtual clock that moves only when asked, feeds it input and
// lifecycle steps, and keeps a trace of everything the game does. Tests drive it in process; the
// program drives it from scripts and the monkey. Without a back end's services it needs no window
// and plays no sound; a back end may plug in its renderer, fonts, audio and screenshots.
#pragma once

#include "driver/named_places.h"
#include "driver/trace.h"
#include "engine/acquisitions.h"
#include "engine/engine.h"
#include "engine/rough_text.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace driver {

class Recorder;
class SoundReads;

struct DriverOptions {
    std::string assetRoot; // where the asset files are: a folder, or a zip archive
    // Where the bytes come from, when a back end has its own source; null: opened from assetRoot.
    engine::AssetSource* assets { nullptr };
    // Counts the run's acquisitions and fails those its plan names (null: none). The source
    // opened from assetRoot reads through it; a back end's own source must be gated already.
    // The gate names each failure in the trace's log.
    engine::AcquisitionGate* gate { nullptr };
    int width { 1024 }; // window size in points
    int height { 768 };
    std::uint64_t seed { 1 };
    std::FILE* traceOut { nullptr }; // where trace lines are printed; null keeps them only in memory
    std::FILE* traceCopy { nullptr }; // a second place for them (a trace file), flushed per line
    std::string traceCopyName; // the trace file's name, for messages
    // Gets every event the game is handed and every frame stepped, to write them as a script.
    Recorder* recorder { nullptr };
    // A back end with a real renderer plugs these in (all optional).
    engine::Renderer* renderer { nullptr };
    engine::FontMetrics* fonts { nullptr };
    // Gets every audio request after the trace; null: each sound is only read once, so that one
    // that cannot be read is named (see SoundReads), in a line to `notes`.
    engine::AudioSink* audio { nullptr };
    engine::LogSink* notes { nullptr }; // null: standard error
    engine::HostSink* host { nullptr }; // gets every host command after the trace
    // Writes the current frame as a PNG, or says what went wrong.
    std::function<engine::Result<>(const std::string& file)> screenshot;
    // The back end's view, when it has one (null: a fixed view, and zoom and pan change nothing):
    // magnify to a factor around a design point, move by design units, and take a window point
    // (origin top left) through the view to the game's view coordinates.
    std::function<void(double factor, double x, double y)> zoom;
    std::function<void(double dx, double dy)> pan;
    std::function<engine::Vec2(engine::Vec2 windowPoint)> viewFromWindow;
};

class Driver {
public:
    explicit Driver(DriverOptions options);
    ~Driver();

    // Library load, then the first native start-up call with the window size. Idempotent.
    void start();
    [[nodiscard]] bool started() const { return m_started; }
    // Only before start(): the window size handed to the first native start-up call.
    void resize(int width, int height);
    void nativeInit(int width, int height);

    // Input at design positions (1024 x 768 canvas, origin bottom left), or window points (origin
    // top left); a window point beyond the farthest design position a script names is moved onto it.
    void tap(double x, double y);
    void down(double x, double y);
    void move(double x, double y);
    void up(double x, double y);
    void tapPixels(float x, float y);
    // Starts the game if need be, then taps the named letter or button where the running scene
    // shows it (see findPlace); the problem, and no tap, when it shows none.
    [[nodiscard]] engine::Result<> tapPlace(PlaceKind kind, std::string_view name);
    // The back end's view: magnified to `factor` around design point (x, y), or moved by design
    // units. Without a back end's view, nothing happens.
    void zoom(double factor, double x, double y);
    void pan(double dx, double dy);
    void back();
    void background();
    void foreground();
    // Advances whole frames of 1/60 s.
    void frames(std::int64_t count);
    void wait(double seconds);

    [[nodiscard]] std::string dumpText() const; // the dump block, one line per node, no times
    [[nodiscard]] std::string stateText() const; // the state line without time and kind
    void dump(); // emits the dump block to the trace
    void state(); // emits the state line to the trace
    void echo(std::string_view text);
    [[nodiscard]] bool canScreenshot() const { return static_cast<bool>(m_options.screenshot); }
    // Writes the current frame as a PNG, or says what went wrong.
    engine::Result<> screenshot(const std::string& file);

    engine::Engine& engine() { return *m_engine; }
    Trace& trace() { return m_trace; }
    [[nodiscard]] const DriverOptions& options() const { return m_options; }
    [[nodiscard]] bool ended() const { return m_engine->hasEnded(); }

private:
    engine::Touch touchAtDesign(double x, double y) const;
    engine::Touch touchAtWindowPoint(double x, double y) const;
    // Design units (1024 x 768, origin bottom left) or window points (origin top left).
    enum class Units { Design, WindowPoints };
    // Starts the game if need be, then hands the engine a set of this one touch.
    void touch(engine::TouchPhase phase, double x, double y, Units units);

    DriverOptions m_options;
    Trace m_trace;
    engine::RoughFontMetrics m_fonts; // without a back end's fonts
    std::unique_ptr<engine::AssetSource> m_assets; // without a back end's source; outlives the engine
    std::unique_ptr<engine::GatedAssets> m_gatedAssets; // m_assets through the gate, when there is one
    std::unique_ptr<SoundReads> m_sounds; // without a back end's audio
    std::unique_ptr<engine::Engine> m_engine;
    bool m_started { false };
};

}
