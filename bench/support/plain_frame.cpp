/*
 * Rebuilds the current screen as a flat array of texture copies that plain SDL calls can repeat
 * without the engine. The constructor takes the draw list once, loads or renders each item's
 * texture and works out its pixel rectangle; drawing then only replays the array. Later changes in
 * the scene do not show. The textures belong to the game's renderer, so drawing needs that same
 * renderer. Items that get no texture, particle systems among them, are left out.
 */
#include "bench/support/plain_frame.h"

#include "bench/support/level_driver.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <map>

namespace bench {

PlainFrame::PlainFrame(OffscreenGame& game)
{
    SDL_Renderer* sdl = game.target->renderer();
    desktop::Viewport view = game.renderer->viewport();
    std::vector<DrawItem> items;
    collectDrawList(*game.host->engine().runningScene(), items);
    std::map<std::string, SDL_Texture*> images;
    std::map<std::string, bool> opaque;
    for (const DrawItem& item : items) {
        PlainCopy copy;
        desktop::SurfacePtr labelPixels;
        if (item.kind == engine::NodeKind::Sprite || item.kind == engine::NodeKind::MenuItem) {
            const engine::Texture& t = item.kind == engine::NodeKind::Sprite
                ? static_cast<const engine::Sprite*>(item.node)->texture()
                : static_cast<const engine::MenuItem*>(item.node)->shownTexture();
            copy.source = t.placeholder ? std::string() : assetRoot() + "/" + t.name;
            // One texture serves every item with the same file. The reference points into the map,
            // so assigning to it below fills the cache; a failed load leaves null there and is
            // tried again at the next use.
            auto& texture = images[copy.source];
            if (!texture) {
                // In the renderer's fastest pixel format, as the back end keeps its textures, so
                // that this is the limit and not a slower twin.
                desktop::SurfacePtr loaded(IMG_Load(copy.source.c_str()));
                // The converted surface has an alpha channel whatever the file held, so opacity is
                // judged further down from the surface as loaded.
                desktop::SurfacePtr s(
                    loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_BGRA32, 0) : nullptr);
                texture = s ? SDL_CreateTextureFromSurface(sdl, s.get()) : nullptr;
                if (texture)
                    m_owned.emplace_back(texture);
                // A picture whose file has no alpha channel is opaque.
                opaque[copy.source] = loaded && !SDL_ISPIXELFORMAT_ALPHA(loaded->format->format)
                    && !SDL_HasColorKey(loaded.get());
            }
            copy.texture = texture;
            copy.opaque = opaque[copy.source];
        } else if (item.kind == engine::NodeKind::Label) {
            auto* label = static_cast<const engine::Label*>(item.node);
            // Text is rendered at window resolution but not below its design size: size 24 gives
            // 36 pixels at scale 1.5 and stays 24 at scale 0.5. The lower bound of 1 keeps a tiny
            // size from rounding to 0.
            int pixels = std::max(1, int(std::lround(label->fontSize() * std::max(view.scale(), 1.0f))));
            TTF_Font* font = game.fonts.font(label->fontName(), pixels);
            if (font && !label->text().empty())
                labelPixels.reset(
                    TTF_RenderUTF8_Blended(font, label->text().c_str(), SDL_Color { 255, 255, 255, 255 }));
            copy.source = label->text();
            if (labelPixels) {
                copy.texture = SDL_CreateTextureFromSurface(sdl, labelPixels.get());
                SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
                m_owned.emplace_back(copy.texture);
            }
            // The glyphs were rendered white, so the colour modulation in draw() gives them
            // exactly this colour.
            copy.r = label->color().r;
            copy.g = label->color().g;
            copy.b = label->color().b;
        }
        if (!copy.texture)
            continue;
        const PixelPlace place = placeOnPixels(view, item);
        copy.x = place.x;
        copy.y = place.y;
        copy.w = place.w;
        copy.h = place.h;
        copy.flip |= place.flip;
        // Rounded to the nearest step: an opacity of 0.5 is 127.5 and becomes 128.
        copy.alpha = std::uint8_t(std::lround(item.opacity * 255));
        m_copies.push_back(copy);
        // Pushed for pictures too, as null, so that entry i here belongs to copy i. saveLabels()
        // relies on the two arrays staying in step.
        m_labelPixels.push_back(std::move(labelPixels));
    }
}

void PlainFrame::draw(SDL_Renderer* renderer) const
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const PlainCopy& c : m_copies) {
        // Opaque pictures are copied without blending unless they are faded, as any SDL program
        // that knows its pictures would.
        bool blend = !c.opaque || c.alpha < 255;
        // Blend mode, alpha and tint are state of the texture, and several copies may share one.
        // Each copy therefore sets all three, or it would inherit those of the copy before it.
        SDL_SetTextureBlendMode(c.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(c.texture, c.alpha);
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_FRect dst { c.x, c.y, c.w, c.h };
        // The Ex call is needed only for mirroring; its angle is 0.
        if (c.flip == 0)
            SDL_RenderCopyF(renderer, c.texture, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer, c.texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(c.flip));
    }
    // SDL may queue render commands; the flush hands them over here, so that their submission
    // counts as part of this call.
    SDL_RenderFlush(renderer);
}

// Returns one entry per copy, in drawing order, so an index into the result is also an index into
// the copies. A label at index 3 becomes label_3.png; a picture, or a label that could not be
// written, gets an empty name. The folder must already exist.
std::vector<std::string> PlainFrame::saveLabels(const std::string& folder) const
{
    std::vector<std::string> files;
    for (std::size_t i = 0; i < m_copies.size(); ++i) {
        std::string file;
        if (m_labelPixels[i]) {
            file = folder + "/label_" + std::to_string(i) + ".png";
            if (IMG_SavePNG(m_labelPixels[i].get(), file.c_str()) != 0)
                file.clear();
        }
        files.push_back(file);
    }
    return files;
}

}
