#include "platform/sdl/renderer.h"
#include "platform/sdl/speed_switch.h"

#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/sdl/fonts.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace desktop {

SceneRenderer::SceneRenderer(SDL_Renderer* target, Fonts& fonts)
    : m_target(target)
    , m_fonts(fonts)
    , m_textures(target)
{
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::drawFrame(
    const engine::Scene* incoming, const engine::Scene* outgoing, float fadeProgress)
{
    showScenes(incoming, outgoing, fadeProgress);
    if (m_hook)
        m_hook();
}

void SceneRenderer::showScenes(
    const engine::Scene* incoming, const engine::Scene* outgoing, float fadeProgress)
{
    // A new scene is shown as a whole: the view goes back to 1x.
    if (incoming != m_incoming)
        m_zoom = {};
    // One coming in behind a fade is first drawn halfway through it: its pictures are decoded
    // while the first half is drawn, so that its first frame does not wait for them.
    if (incoming != m_incoming)
        m_decodeAhead = incoming && outgoing && switchedOn(SpeedUp::DecodeAhead);
    m_incoming = incoming;
    m_outgoing = outgoing;
    m_fade = fadeProgress;
}

void SceneRenderer::engineStarted(engine::AssetSource& assets)
{
    m_textures.setAssets(&assets);
}

void SceneRenderer::texturesReleased(std::span<const engine::Texture* const> textures)
{
    for (const engine::Texture* texture : textures)
        m_textures.forget(*texture);
    if (!textures.empty())
        m_textures.returnFreedMemory();
}

void SceneRenderer::engineEnded()
{
    showScenes(nullptr, nullptr, 0);
    m_lastShown = nullptr;
    m_textures.setAssets(nullptr);
    m_window = {};
    m_textures.forgetAll();
    m_labels.clear();
}

Viewport SceneRenderer::viewport() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_target, &w, &h);
    Viewport v;
    v.drawable = { float(w), float(h) };
    v.game = v.drawable;
    if (m_window.width > 0 && m_window.height > 0)
        v.game = m_window;
    v.zoom = m_zoom;
    return v;
}

void SceneRenderer::render()
{
    ++m_renders;
    m_view = viewport();
    SDL_RenderSetClipRect(m_target, nullptr);
    SDL_SetRenderDrawColor(m_target, 0, 0, 0, 255);
    SDL_RenderClear(m_target);
    if (!m_incoming)
        return;

    // Everything the game draws stays on its picture, off the bars.
    float s = m_view.scale();
    engine::Vec2 o = m_view.offset();
    SDL_Rect clip { int(std::lround(o.x)), int(std::lround(o.y)), int(std::lround(m_view.game.width * s)),
        int(std::lround(m_view.game.height * s)) };
    SDL_RenderSetClipRect(m_target, &clip);

    // A fade goes through black: the old scene darkens over the first half, the new one
    // brightens over the second.
    float progress = std::clamp(m_fade, 0.0f, 1.0f);
    const engine::Scene& shown = m_outgoing && progress < 0.5f ? *m_outgoing : *m_incoming;
    if (std::exchange(m_decodeAhead, false) && &shown != m_incoming) {
        m_wanted.clear();
        wantedImages(*m_incoming, 1);
        m_textures.decodeAhead(m_wanted);
    } else if (&shown != m_incoming) {
        // From the fade's second frame (its first comes with the step that built the new scene):
        // a frame's share of the pictures, and one of the labels unless that went on a large one.
        if (!m_textures.startAhead())
            (void)labelAhead(*m_incoming, 1);
    }
    // The pictures this frame shows for the first time are decoded together before it is drawn:
    // a scene's first frame waits on all of them, decoded the fastest way; the few a scene on
    // screen adds later (a panel) are decoded the way that holds the least memory.
    m_wanted.clear();
    wantedImages(shown, 1);
    m_textures.prepare(m_wanted, &shown == m_lastShown ? Spare::Memory : Spare::Time);
    m_lastShown = &shown;
    if (m_outgoing && progress < 0.5f) {
        drawScene(*m_outgoing);
        drawOverlay(progress * 2);
    } else {
        if (m_outgoing && m_outgoing != m_released)
            releaseOutgoing();
        drawScene(*m_incoming);
        if (m_outgoing)
            drawOverlay((1 - progress) * 2);
    }
    SDL_RenderSetClipRect(m_target, nullptr);
    sweepLabels();
    m_textures.dropPartsUnusedIn(m_renders);
}

void SceneRenderer::releaseOutgoing()
{
    // m_wanted holds what the incoming scene shows.
    m_released = m_outgoing;
    std::vector<const engine::Texture*> kept = m_wanted;
    m_wanted.clear();
    wantedImages(*m_outgoing, 1);
    for (const engine::Texture* texture : m_wanted)
        if (std::find(kept.begin(), kept.end(), texture) == kept.end())
            m_textures.forget(*texture);
    m_wanted = std::move(kept);
    m_textures.returnFreedMemory();
}

void SceneRenderer::drawScene(const engine::Scene& scene)
{
    drawNode(scene, {}, 1, true);
}

void SceneRenderer::wantedImages(const engine::Node& node, float parentOpacity)
{
    // The same nodes drawNode draws.
    if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0)
        return;
    float opacity = parentOpacity * float(node.opacity()) / 255.0f;
    if (opacity <= 0)
        return;
    switch (node.kind()) {
    case engine::NodeKind::Sprite:
        m_wanted.push_back(&static_cast<const engine::Sprite&>(node).texture());
        break;
    case engine::NodeKind::MenuItem:
        m_wanted.push_back(&static_cast<const engine::MenuItem&>(node).shownTexture());
        break;
    case engine::NodeKind::Particles:
        if (const auto& texture = static_cast<const engine::ParticleSystem&>(node).texture())
            m_wanted.push_back(texture.get());
        break;
    case engine::NodeKind::Label:
    case engine::NodeKind::Node:
    case engine::NodeKind::Scene:
    case engine::NodeKind::Layer:
    case engine::NodeKind::Menu:
        break;
    }
    for (const engine::Node* child : node.drawableChildren())
        wantedImages(*child, opacity);
}

void SceneRenderer::drawOverlay(float alpha)
{
    if (alpha <= 0)
        return;
    SDL_SetRenderDrawBlendMode(m_target, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_target, 0, 0, 0, std::uint8_t(std::lround(std::min(alpha, 1.0f) * 255)));
    engine::Vec2 o = m_view.offset();
    float s = m_view.scale();
    SDL_FRect r { o.x, o.y, m_view.game.width * s, m_view.game.height * s };
    SDL_RenderFillRectF(m_target, &r);
}

void SceneRenderer::drawNode(
    const engine::Node& node, const Transform& parent, float parentOpacity, bool root)
{
    if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0)
        return;
    float opacity = parentOpacity * float(node.opacity()) / 255.0f;
    // Opacity multiplies down the tree: nothing below a fully transparent node can show.
    if (opacity <= 0)
        return;
    Transform t = parent;
    // The scene root stands at the origin, as hit tests assume.
    if (!root) {
        engine::Vec2 p = node.position();
        engine::Vec2 a = node.anchor();
        engine::Size c = node.contentSize();
        float sx = node.scaleX(), sy = node.scaleY();
        t.a = parent.a * sx;
        t.d = parent.d * sy;
        t.tx = parent.a * (p.x - a.x * c.width * sx) + parent.tx;
        t.ty = parent.d * (p.y - a.y * c.height * sy) + parent.ty;
    }
    switch (node.kind()) {
    case engine::NodeKind::Sprite:
        drawImage(m_textures.forImage(static_cast<const engine::Sprite&>(node).texture()), node, t, opacity,
            Rescale::Cached);
        break;
    case engine::NodeKind::MenuItem:
        drawImage(m_textures.forImage(static_cast<const engine::MenuItem&>(node).shownTexture()), node, t,
            opacity, Rescale::Cached);
        break;
    case engine::NodeKind::Label:
        drawLabel(static_cast<const engine::Label&>(node), t, opacity);
        break;
    case engine::NodeKind::Particles:
        drawParticles(static_cast<const engine::ParticleSystem&>(node), t, opacity);
        break;
    case engine::NodeKind::Node:
    case engine::NodeKind::Scene:
    case engine::NodeKind::Layer:
    case engine::NodeKind::Menu:
        break; // containers draw only their children
    }
    // Only the children that can show: what a long level leaves behind costs nothing here.
    for (const engine::Node* child : node.drawableChildren())
        drawNode(*child, t, opacity, false);
}

void SceneRenderer::drawImage(
    SDL_Texture* texture, const engine::Node& node, const Transform& t, float opacity, Rescale rescale)
{
    if (!texture)
        return;
    engine::Size c = node.contentSize();
    if (c.width <= 0 || c.height <= 0)
        return;
    // The content box's corners, scene coordinates to drawable pixels.
    engine::Vec2 p0 = m_view.toPixels({ t.tx, t.ty });
    engine::Vec2 p1 = m_view.toPixels({ t.a * c.width + t.tx, t.d * c.height + t.ty });
    int flip = SDL_FLIP_NONE;
    if (p1.x < p0.x) {
        std::swap(p0.x, p1.x);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    // Pixels grow downwards: with a positive y scale p1 (the top) is above p0.
    if (p1.y > p0.y)
        flip |= SDL_FLIP_VERTICAL;
    else
        std::swap(p0.y, p1.y);
    SDL_FRect dst { p0.x, p0.y, p1.x - p0.x, p1.y - p0.y };
    // Magnified, a picture is scaled as it is drawn, or drawn from a copy of only the part that
    // shows (zoomed_part.cpp): a copy at the magnified size would be up to sixteen times the picture.
    const bool stored = rescale == Rescale::Cached;
    if (m_view.zoom.magnified())
        rescale = Rescale::Direct;
    if (rescale == Rescale::Cached && flip == SDL_FLIP_NONE) {
        // A picture resting at a size other than its own is drawn from a copy at that size. The
        // software renderer cuts a place to whole pixels (towards zero); so is the copy's.
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        int dw = int(dst.w), dh = int(dst.h);
        if (dw != w || dh != h) {
            SDL_Texture* sized = m_textures.atSize(texture, dw, dh, m_renders);
            if (sized != texture) {
                texture = sized;
                dst = { std::trunc(dst.x), std::trunc(dst.y), float(dw), float(dh) };
            }
        }
    }
    auto alpha = std::uint8_t(std::lround(opacity * 255));
    SDL_SetTextureAlphaMod(texture, alpha);
    // One to one, whole pixels are copied to whole pixels: the place is cut towards zero, as the
    // software renderer cuts it.
    if (sampleFor(texture, dst) == SDL_ScaleModeNearest) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        dst = { std::trunc(dst.x), std::trunc(dst.y), float(w), float(h) };
    }
    if (m_view.zoom.magnified() && flip == SDL_FLIP_NONE && stored && drawMagnifiedCopy(texture, dst, alpha))
        return;
    if (m_view.zoom.magnified() && flip == SDL_FLIP_NONE) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        if (const TileMap* tiles = m_textures.tilesOf(texture)) {
            drawTiles(texture, *tiles, w, h, dst, alpha);
            return;
        }
    }
    if (rescale == Rescale::Cached && flip == SDL_FLIP_NONE) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        const TileMap* tiles = m_textures.tilesOf(texture);
        if (tiles && int(dst.w) == w && int(dst.h) == h) {
            drawTiles(
                texture, *tiles, w, h, { std::trunc(dst.x), std::trunc(dst.y), float(w), float(h) }, alpha);
            return;
        }
    }
    // An opaque picture is copied without blending, unless it is faded.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    bool blendNow = mode == SDL_BLENDMODE_NONE && alpha < 255;
    if (blendNow)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The software renderer takes the plain copy straight to the target; the one with flips
    // goes through a scratch surface.
    if (flip == SDL_FLIP_NONE && m_view.zoom.magnified()) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        drawVisiblePart(texture, w, h, dst);
    } else if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_target, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(m_target, texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
    if (blendNow)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

int SceneRenderer::sampleFor(SDL_Texture* texture, const SDL_FRect& dst)
{
    // Drawn one to one, a pixel is best taken as it is: a linear filter there only costs (and
    // blurs, off whole pixels). A scaled picture is filtered.
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    bool same = std::abs(dst.w - float(w)) < 0.5f && std::abs(dst.h - float(h)) < 0.5f;
    SDL_ScaleMode mode = same ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now != mode) {
        // A texture's sampling is read when its queued copies are carried out: those queued so
        // far keep the one they were queued with.
        SDL_RenderFlush(m_target);
        SDL_SetTextureScaleMode(texture, mode);
    }
    return mode;
}

void SceneRenderer::drawTiles(SDL_Texture* texture, const TileMap& tiles, int width, int height,
    const SDL_FRect& dst, std::uint8_t alpha)
{
    // Each row's runs of tiles of one kind: clear ones skipped, solid ones copied as they are
    // unless the picture is faded, mixed ones blended; runs wholly outside the clip are skipped.
    // Drawn one to one, the pixels are those of a whole copy; magnified, each run is scaled on its
    // own, so the clear middle of a frame costs nothing.
    constexpr int side = TileMap::side;
    const float sx = dst.w / float(width), sy = dst.h / float(height);
    // Edges from one formula: neighbouring runs meet without a gap or an overlap.
    auto edgeX = [&](int x) { return int(std::lround(dst.x + float(x) * sx)); };
    auto edgeY = [&](int y) { return int(std::lround(dst.y + float(y) * sy)); };
    SDL_Rect clip { 0, 0, 0, 0 };
    if (SDL_RenderIsClipEnabled(m_target))
        SDL_RenderGetClipRect(m_target, &clip);
    else
        SDL_GetRendererOutputSize(m_target, &clip.w, &clip.h);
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
