/*
 * Converts each box from the game's points to pixels and paints it in layers: translucent fill,
 * outline, label backing, then text, so later marks cover earlier ones. Label textures are built
 * anew on every call and freed after each mark.
 */
#include "platform/sdl/marks.h"

#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_owned.h"
#include "platform/sdl/ttf_library.h"
#include <SDL.h>
#include <algorithm>

namespace desktop {

namespace {

constexpr int labelPixels = 14;

void outline(SDL_Renderer* target, SDL_FRect r, int thickness)
{
    // Each pass steps one pixel inwards, so the outline never grows past the box: 10 x 10 at (0,
    // 0) is followed by 8 x 8 at (1, 1).
    for (int i = 0; i < thickness; ++i) {
        SDL_RenderDrawRectF(target, &r);
        r.x += 1;
        r.y += 1;
        r.w = std::max(r.w - 2, 0.0f);
        r.h = std::max(r.h - 2, 0.0f);
    }
}

}

void drawMarks(SDL_Renderer* target, const Viewport& view, Fonts& fonts, std::span<const Mark> marks)
{
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
    TTF_Font* font = fonts.font("Arial", labelPixels);
    for (const Mark& m : marks) {
        // The game's y grows upwards and pixel y downwards, so the top edge comes from y1.
        engine::Vec2 topLeft = view.toPixels({ m.box.x0, m.box.y1 });
        engine::Vec2 bottomRight = view.toPixels({ m.box.x1, m.box.y0 });
        SDL_FRect r { topLeft.x, topLeft.y, std::max(bottomRight.x - topLeft.x, 1.0f),
            std::max(bottomRight.y - topLeft.y, 1.0f) };
        SDL_SetRenderDrawColor(target, m.color.r, m.color.g, m.color.b, 48);
        SDL_RenderFillRectF(target, &r);
        SDL_SetRenderDrawColor(target, m.color.r, m.color.g, m.color.b, 255);
        outline(target, r, 2);
        if (!font || m.label.empty())
            continue;
        SurfacePtr text(
            ttf().TTF_RenderUTF8_Blended(font, m.label.c_str(), SDL_Color { 255, 255, 255, 255 }));
        if (!text)
            continue;
        TexturePtr texture(SDL_CreateTextureFromSurface(target, text.get()));
        if (!texture)
            continue;
        // Four pixels wider than the text, which starts two in, leaving a two-pixel margin on
        // either side.
        SDL_FRect back { r.x, r.y, float(text->w + 4), float(text->h) };
        SDL_SetRenderDrawColor(target, m.color.r / 2, m.color.g / 2, m.color.b / 2, 220);
        SDL_RenderFillRectF(target, &back);
        SDL_FRect at { r.x + 2, r.y, float(text->w), float(text->h) };
        SDL_RenderCopyF(target, texture.get(), nullptr, &at);
    }
}

}
