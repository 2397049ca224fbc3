// Where frames are drawn: a real window with an accelerated (or software) renderer, or an
// offscreen surface with SDL's software renderer, which needs no display at all. Both can write
// the current frame as a PNG. Owns its SDL objects; SDL's libraries must be started first.
#pragma once

#include "engine/geometry.h"
#include "engine/result.h"
#include "platform/sdl/sdl_owned.h"
#include <memory>
#include <string>

namespace desktop {

enum class Pacing { Vsync, Free };

// The smallest window a user can drag to: the 4:3 of the screen the game is laid out for
// (1024 x 768) at 5/16 of its side. The picture is scaled into any window, and below this the
// hidden letters and the buttons shrink to a few pixels, too small to find or to hit with a mouse.
constexpr int minimumWidth = 320;
constexpr int minimumHeight = 240;

class DrawTarget {
public:
    // The target, or why the window or surface cannot be made. Sizes are in points. A window is
    // kept at least minimumWidth x minimumHeight, or the size asked for when smaller.
    static engine::Result<std::unique_ptr<DrawTarget>> window(int width, int height, Pacing pacing);
    static engine::Result<std::unique_ptr<DrawTarget>> offscreen(int width, int height);
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    [[nodiscard]] SDL_Renderer* renderer() const { return m_renderer.get(); }
    [[nodiscard]] SDL_Window* sdlWindow() const { return m_window.get(); }
    // The window in points (mouse coordinates); the drawable size for an offscreen target.
    [[nodiscard]] engine::Size windowSize() const;
    [[nodiscard]] bool vsync() const { return m_vsync; }
    // A window goes to fill its screen, or back to the size it had; nothing for an offscreen
    // target or in a browser, whose page already fills its window.
    void toggleFullscreen();
    // After a resize: a window made smaller than its minimum (by a window manager that ignores
    // the hint, or none) is put back to it.
    void holdMinimumSize();
    void present();
    // Writes what has been drawn since the last present, or says what went wrong.
    engine::Result<> savePng(const std::string& file);

private:
    DrawTarget() = default;
    // The renderer goes first, before what it draws into.
    WindowPtr m_window;
    SurfacePtr m_surface;
    RendererPtr m_renderer;
    bool m_vsync { false };
    struct {
        int w, h;
    } m_minimum { 1, 1 };
};

}
