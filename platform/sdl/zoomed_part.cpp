// A picture drawn magnified: only the part of it that shows on the window.
#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace desktop {

void SceneRenderer::drawVisiblePart(SDL_Texture* texture, int width, int height, const SDL_FRect& dst)
{
    // Only the source pixels whose magnified place meets the clip, widened to whole pixels: the
    // software renderer scales through a scratch surface as large as what it is handed.
    SDL_Rect clip {};
    SDL_RenderGetClipRect(m_target, &clip);
    if (dst.w <= 0 || dst.h <= 0 || width <= 0 || height <= 0)
        return;
    const float sx = dst.w / float(width), sy = dst.h / float(height);
    int x0 = std::max(0, int(std::floor((float(clip.x) - dst.x) / sx)));
    int y0 = std::max(0, int(std::floor((float(clip.y) - dst.y) / sy)));
    int x1 = std::min(width, int(std::ceil((float(clip.x + clip.w) - dst.x) / sx)));
    int y1 = std::min(height, int(std::ceil((float(clip.y + clip.h) - dst.y) / sy)));
    if (x1 <= x0 || y1 <= y0)
        return;
    SDL_Rect src { x0, y0, x1 - x0, y1 - y0 };
    SDL_FRect to { dst.x + float(x0) * sx, dst.y + float(y0) * sy, float(src.w) * sx, float(src.h) * sy };
    SDL_RenderCopyF(m_target, texture, &src, &to);
}

}
