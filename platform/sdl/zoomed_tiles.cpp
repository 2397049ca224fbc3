// A translucent picture drawn magnified: only its tiles that show anything, each scaled on its
// own, so that the clear middle of a frame costs nothing and its solid tiles are plain copies.
#include "platform/sdl/renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace desktop {

void SceneRenderer::drawTilesScaled(SDL_Texture* texture, const TileMap& tiles, int width, int height,
    const SDL_FRect& dst, std::uint8_t alpha)
{
    constexpr int side = TileMap::side;
    const float sx = dst.w / float(width), sy = dst.h / float(height);
    // Edges from one formula: neighbouring tiles meet without a gap or an overlap.
    auto edgeX = [&](int x) { return int(std::lround(dst.x + float(x) * sx)); };
    auto edgeY = [&](int y) { return int(std::lround(dst.y + float(y) * sy)); };
    SDL_Rect clip {};
    SDL_RenderGetClipRect(m_target, &clip);
    for (int row = 0; row < tiles.rows; ++row) {
        int top = edgeY(row * side), bottom = edgeY(std::min(height, (row + 1) * side));
        if (bottom <= clip.y || top >= clip.y + clip.h)
            continue;
        for (int column = 0; column < tiles.columns;) {
            TileMap::Kind kind = tiles.at(column, row);
            int end = column + 1;
            while (end < tiles.columns && tiles.at(end, row) == kind)
                ++end;
            if (kind != TileMap::Kind::Clear) {
                SDL_Rect src { column * side, row * side, std::min(width, end * side) - column * side,
                    std::min(height, (row + 1) * side) - row * side };
                int left = edgeX(src.x), right = edgeX(src.x + src.w);
                if (right > clip.x && left < clip.x + clip.w) {
                    SDL_Rect to { left, top, right - left, bottom - top };
                    bool plain = kind == TileMap::Kind::Solid && alpha == 255;
                    SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_RenderCopy(m_target, texture, &src, &to);
                }
            }
            column = end;
        }
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}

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
