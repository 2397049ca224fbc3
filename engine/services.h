// The small interfaces through which the engine meets the outside world.
// A back end implements them and hands them to the Engine; the engine never owns them.
#pragma once

#include "geometry.h"
#include <string>
#include <string_view>

namespace engine {

class Scene;
struct Transition;

// Receives every formatted diagnostic line, without a trailing newline.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void logLine(std::string_view line) = 0;
};

// Receives host commands (the URL-open request), passed through unchanged.
class HostSink {
public:
    virtual ~HostSink() = default;
    virtual void openUrl(std::string_view command) = 0;
};

enum class Looping { Once, Loop };

// Audio requests. Requests only: nothing is read back, and a sink that cannot play simply stays silent.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void playMusic(std::string_view file, Looping looping) = 0;
    virtual void stopMusic() = 0; // keeps the music data loaded
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void playEffect(std::string_view file) = 0;
    virtual void stopAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

// Measures system-font text. Sizes are in points.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual Size measure(std::string_view fontName, float fontSize, std::string_view text) = 0;
};

// Requests to the engine itself that a back end may want to see (the trace prints them).
enum class EngineRequest { Pause, Resume, End, StatsOff, StatsOn, Interval };

class EventSink {
public:
    virtual ~EventSink() = default;
    // `layerName` is the class name of the new scene's layer.
    virtual void sceneRequested(std::string_view layerName, const Transition& transition) = 0;
    virtual void engineRequested(EngineRequest request, double value) = 0;
};

// Draws a frame. The engine calls it once per stepped frame with the scenes to draw.
class Renderer {
public:
    virtual ~Renderer() = default;
    // `outgoing` is set only during a fade; `fadeProgress` runs 0..1 over the whole transition.
    virtual void drawFrame(const Scene* incoming, const Scene* outgoing, float fadeProgress) = 0;
};

}
