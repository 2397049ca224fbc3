/*
 * Makes the window or offscreen surface that frames are drawn into, and the renderer over it. The
 * two factories fill in either m_window or m_surface, and the other methods tell the two kinds of
 * target apart by which one is set. A frame is drawn through the renderer, saved with savePng if
 * wanted, and then ended by present.
 */
#include "platform/sdl/target.h"

#include "platform/sdl/note.h"
#include "platform/sdl/png_file.h"
#include <SDL.h>
#include <algorithm>
#include <string>

namespace desktop {

engine::Result<std::unique_ptr<DrawTarget>> DrawTarget::window(int width, int height, Pacing pacing)
{
    std::unique_ptr<DrawTarget> t(new DrawTarget);
    Uint32 windowFlags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
#ifdef __EMSCRIPTEN__
    // A browser draws through WebGL only: made for it at once, the window is not made again for
    // the renderer (which would hide and show it, a background and foreground step at start).
    windowFlags |= SDL_WINDOW_OPENGL;
#endif
    t->m_window.reset(SDL_CreateWindow(
        "Letterhunt", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, windowFlags));
    if (!t->m_window)
        return engine::Problem { std::string("cannot open a window (") + SDL_GetError()
            + "); --offscreen or --headless run without a display" };
    // A smaller window asked for on purpose (--size) is its own minimum.
    t->m_minimum = { std::min(width, minimumWidth), std::min(height, minimumHeight) };
    // Each side has its own minimum: a window asked for at 200 x 300 gets 200 x 240. It is also
    // kept for holdMinimumSize.
    SDL_SetWindowMinimumSize(t->m_window.get(), t->m_minimum.w, t->m_minimum.h);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (pacing == Pacing::Vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    t->m_renderer.reset(SDL_CreateRenderer(t->m_window.get(), -1, flags));
    if (!t->m_renderer) {
        note("no accelerated renderer (%s); drawing in software", SDL_GetError());
        t->m_renderer.reset(SDL_CreateRenderer(t->m_window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!t->m_renderer)
        return engine::Problem { std::string("cannot draw into the window (") + SDL_GetError() + ")" };
    // Asked of the renderer itself, as vsync is only a request and the software fallback is made
    // without it.
    SDL_RendererInfo info {};
    if (SDL_GetRendererInfo(t->m_renderer.get(), &info) == 0)
        t->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return t;
}

engine::Result<std::unique_ptr<DrawTarget>> DrawTarget::offscreen(int width, int height)
{
    std::unique_ptr<DrawTarget> t(new DrawTarget);
    t->m_surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (t->m_surface)
        t->m_renderer.reset(SDL_CreateSoftwareRenderer(t->m_surface.get()));
    // One test covers both failures, since without a surface no renderer is tried.
    if (!t->m_renderer)
        return engine::Problem { "cannot make an offscreen surface of " + std::to_string(width) + " x "
            + std::to_string(height) + " (" + SDL_GetError() + ")" };
    return t;
}

engine::Size DrawTarget::windowSize() const
{
    int w = 0, h = 0;
    if (m_window)
        SDL_GetWindowSize(m_window.get(), &w, &h);
    else
        SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
    return { float(w), float(h) };
}

void DrawTarget::toggleFullscreen()
{
#ifndef __EMSCRIPTEN__
    if (!m_window)
        return;
    // The desktop's own mode: the window covers the screen at its resolution, the display mode
    // is not changed, and the game sees a larger window as with any resize.
    bool full = (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(m_window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        note("cannot %s fullscreen (%s)", full ? "leave" : "go", SDL_GetError());
#endif
}

void DrawTarget::holdMinimumSize()
{
    // A fullscreen window has its screen's size, which is not to be changed here.
    if (!m_window || (SDL_GetWindowFlags(m_window.get()) & SDL_WINDOW_FULLSCREEN) != 0)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window.get(), &w, &h);
    // Only the short side grows: 300 x 500 against a minimum of 320 x 240 becomes 320 x 500.
    if (w < m_minimum.w || h < m_minimum.h)
        SDL_SetWindowSize(m_window.get(), std::max(w, m_minimum.w), std::max(h, m_minimum.h));
}

void DrawTarget::present()
{
    // SDL batches draw calls; offscreen there is nothing to show, so a flush is enough to get them
    // into the surface.
    if (m_window)
        SDL_RenderPresent(m_renderer.get());
    else
        SDL_RenderFlush(m_renderer.get());
}

// For a window, call it before present: SDL does not keep the back buffer's contents after
// presenting.
engine::Result<> DrawTarget::savePng(const std::string& file)
{
    SDL_RenderFlush(m_renderer.get());
    if (m_surface)
        return writePng(m_surface.get(), file);
    // A window's picture must be read back from the renderer, at its output size in pixels, which
    // on a high-DPI screen is larger than windowSize's points.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer.get(), &w, &h);
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!copy
        || SDL_RenderReadPixels(
               m_renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch)
            != 0)
        return engine::Problem { std::string("cannot read the picture back (") + SDL_GetError() + ")" };
    return writePng(copy.get(), file);
}

}
