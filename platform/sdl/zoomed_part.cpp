// A picture drawn magnified: only the part of it that shows on the window, scaled as it is drawn
// while the view moves, and from a copy at its magnified size while the view stays put.
#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <optional>

namespace desktop {

namespace {

// The source pixels of a `width` x `height` picture drawn into `dst` whose magnified place meets
// `clip`, widened to whole pixels, and where they go.
struct Shown {
    SDL_Rect from;
    SDL_FRect to;
};

std::optional<Shown> shownPart(int width, int height, const SDL_FRect& dst, const SDL_Rect& clip)
{
    if (dst.w <= 0 || dst.h <= 0 || width <= 0 || height <= 0)
        return std::nullopt;
    const float sx = dst.w / float(width), sy = dst.h / float(height);
    int x0 = std::max(0, int(std::floor((float(clip.x) - dst.x) / sx)));
    int y0 = std::max(0, int(std::floor((float(clip.y) - dst.y) / sy)));
    int x1 = std::min(width, int(std::ceil((float(clip.x + clip.w) - dst.x) / sx)));
    int y1 = std::min(height, int(std::ceil((float(clip.y + clip.h) - dst.y) / sy)));
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    SDL_Rect from { x0, y0, x1 - x0, y1 - y0 };
    return Shown { from,
        { dst.x + float(x0) * sx, dst.y + float(y0) * sy, float(from.w) * sx, float(from.h) * sy } };
}

SDL_Rect clipOf(SDL_Renderer* target)
{
    SDL_Rect clip {};
    if (SDL_RenderIsClipEnabled(target))
        SDL_RenderGetClipRect(target, &clip);
    else
        SDL_GetRendererOutputSize(target, &clip.w, &clip.h);
    return clip;
}

}

void SceneRenderer::drawVisiblePart(SDL_Texture* texture, int width, int height, const SDL_FRect& dst)
{
    // The software renderer scales through a scratch surface as large as what it is handed.
    if (std::optional<Shown> shown = shownPart(width, height, dst, clipOf(m_target)))
        SDL_RenderCopyF(m_target, texture, &shown->from, &shown->to);
}

bool SceneRenderer::drawMagnifiedCopy(SDL_Texture* texture, const SDL_FRect& dst, std::uint8_t alpha)
{
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    std::optional<Shown> shown = shownPart(w, h, dst, clipOf(m_target));
    if (!shown)
        return true; // nothing of it shows
    // Whole pixels, cut towards zero as the software renderer cuts a place it scales into: the
    // copy holds the very pixels a direct draw would.
    int left = int(shown->to.x), top = int(shown->to.y);
    int right = left + int(shown->to.w), bottom = top + int(shown->to.h);
    const SDL_Rect& f = shown->from;
    SDL_Texture* copy
        = m_textures.partAt(texture, { f.x, f.y, f.w, f.h }, right - left, bottom - top, m_renders);
    if (!copy)
        return false;
    SDL_FRect place { float(left), float(top), float(right - left), float(bottom - top) };
    (void)sampleFor(copy, place);
    SDL_SetTextureAlphaMod(copy, alpha);
    if (const TileMap* tiles = m_textures.tilesOf(copy)) {
        drawTiles(copy, *tiles, right - left, bottom - top, place, alpha);
        return true;
    }
    // An opaque picture is copied without blending, unless it is faded.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(copy, &mode);
    bool blendNow = mode == SDL_BLENDMODE_NONE && alpha < 255;
    if (blendNow)
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(m_target, copy, nullptr, &place);
    if (blendNow)
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
    return true;
}

}
