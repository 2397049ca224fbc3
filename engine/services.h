// The small interfaces through which the engine meets the outside world.
// A back end implements them and hands them to the Engine; the engine never owns them.
#pragma once

#include "geometry.h"
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
struct Texture;
struct Transition;

// Why an asset read gave no bytes.
enum class AssetError {
    Missing, // no file of that name
    Unreadable, // there, but not a plain file, or reading it failed
    UnsafeName, // the name could reach outside the assets (empty, "..", an absolute path)
    TooLarge, // longer than a whole read accepts
};

// A few words for a log line.
[[nodiscard]] constexpr std::string_view assetErrorText(AssetError error)
{
    switch (error) {
    case AssetError::Missing:
        return "missing";
    case AssetError::Unreadable:
        return "not a readable file";
    case AssetError::UnsafeName:
        return "a name outside the assets";
    case AssetError::TooLarge:
        return "too large";
    }
    return "unknown";
}

// The bytes of an asset file, or why there are none.
class [[nodiscard]] AssetBytes {
public:
    AssetBytes(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
    }
    AssetBytes(AssetError error)
        : m_error(error)
        , m_failed(true)
    {
    }
    [[nodiscard]] bool ok() const { return !m_failed; }
    // Meaningful only when !ok().
    [[nodiscard]] AssetError error() const { return m_error; }
    // Empty when !ok().
    [[nodiscard]] std::span<const std::uint8_t> bytes() const { return m_bytes; }
    [[nodiscard]] std::string_view text() const
    {
        return { reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size() };
    }
    // Hands the bytes over without a copy (a track of music is kept whole while it plays).
    [[nodiscard]] std::vector<std::uint8_t> take() && { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
    AssetError m_error { AssetError::Missing };
    bool m_failed { false };
};

// Reads the asset files (pictures, particle definitions) by the names the game uses. Every read
// is bounded: a source refuses what it will not hold whole rather than run out of memory.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    // The whole file.
    virtual AssetBytes read(std::string_view name) = 0;
    // At most `bytes` bytes from the start; a shorter file gives all it has.
    virtual AssetBytes readPrefix(std::string_view name, std::size_t bytes) = 0;
};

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
    // Says that this track is likely to be played soon: a back end where reading and loading a
    // track is slow may do it while nothing else is going on. Nothing is heard, and a track that
    // cannot be read is reported when it is played, as without this.
    virtual void expectMusic(std::string_view file) { (void)file; }
};

// Measures system-font text. Sizes are in points.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual Size measure(std::string_view fontName, float fontSize, std::string_view text) = 0;
    // Says that labels in this font at this size, made of the characters in `text`, are likely
    // soon: a back end where opening a font is slow may open it and read those characters' shapes
    // while nothing else is going on. Measures stay the same either way.
    virtual void expect(std::string_view fontName, float fontSize, std::string_view text)
    {
        (void)fontName;
        (void)fontSize;
        (void)text;
    }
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

// Draws the scenes the engine hands it. What it keeps of an engine (the scenes, anything made
// from its textures) it keeps only between engineStarted and engineEnded; the renderer must
// outlive the engine it is plugged into.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Once per stepped frame, with the scenes to draw. `outgoing` is set only during a fade;
    // `fadeProgress` runs 0..1 over the whole transition. The engine destroys a scene only
    // while it steps, before it hands over the next frame's scenes, or when it ends: the scenes
    // last handed over can be drawn at any time outside a step.
    virtual void drawFrame(const Scene* incoming, const Scene* outgoing, float fadeProgress) = 0;
    // The scenes to draw changed between frames (the first scene started); no frame is due.
    virtual void showScenes(const Scene* incoming, const Scene* outgoing, float fadeProgress)
    {
        (void)incoming, (void)outgoing, (void)fadeProgress;
    }
    // The engine starts: `assets` is where its pictures' bytes come from, until engineEnded.
    virtual void engineStarted(AssetSource& assets) { (void)assets; }
    // The engine's view was attached: the game's window is `window` points, until engineEnded.
    virtual void viewAttached(Size window) { (void)window; }
    // The engine let these textures go; whatever was made from them can go too. They still
    // exist during the call.
    virtual void texturesReleased(std::span<const Texture* const> textures) { (void)textures; }
    // The engine is ending: the scenes handed so far and all its textures are about to go.
    virtual void engineEnded() { }
};

}
