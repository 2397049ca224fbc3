// Where frames are drawn: a real window with an accelerated (or software) renderer, or an
// offscreen surface with SDL's software renderer, which needs no display at all. Both can write
// the current frame as a PNG. Owns its SDL objects; SDL's libraries must be started first.
#pragma once

#include "engine/geometry.h"
#include "platform/sdl/sdl_owned.h"
#include <memory>
#include <string>

namespace desktop {

enum class Pacing { Vsync, Free };

class DrawTarget {
public:
    // Null (with a log line) when the window or surface cannot be made. Sizes are in points.
    [[nodiscard]] static std::unique_ptr<DrawTarget> window(int width, int height, Pacing pacing);
    [[nodiscard]] static std::unique_ptr<DrawTarget> offscreen(int width, int height);
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    [[nodiscard]] SDL_Renderer* renderer() const { return m_renderer.get(); }
    [[nodiscard]] SDL_Window* sdlWindow() const { return m_window.get(); }
    // The window in points (mouse coordinates); the drawable size for an offscreen target.
    [[nodiscard]] engine::Size windowSize() const;
    [[nodiscard]] bool vsync() const { return m_vsync; }
    void present();
    // Writes what has been drawn since the last present; returns what went wrong, or "".
    [[nodiscard]] std::string savePng(const std::string& file);

private:
    DrawTarget() = default;
    // The renderer goes first, before what it draws into.
    WindowPtr m_window;
    SurfacePtr m_surface;
    RendererPtr m_renderer;
    bool m_vsync { false };
};

}
