// Labels as the renderer draws them: the text rendered white once per text, font and pixel size,
// tinted to the label's colour as it is drawn, and dropped when no longer drawn.
#include "platform/sdl/renderer.h"

#include "engine/label.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/ttf_library.h"
#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace desktop {

void SceneRenderer::drawLabel(const engine::Label& label, const Transform& t, float opacity)
{
    SDL_Texture* texture = labelTexture(label);
    if (!texture)
        return;
    engine::Color c = label.color();
    // Rendered white once; the colour is applied here, so a colour change costs no rebuild.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    drawImage(texture, label, t, opacity, Rescale::Direct);
}

int SceneRenderer::labelPixels(const engine::Label& label) const
{
    // Drawn at the picture's pixel density, so text stays sharp in a large window.
    return std::max(1, int(std::lround(label.fontSize() * std::max(m_view.pixelScale(), 1.0f))));
}

bool SceneRenderer::labelAhead(const engine::Node& node, float parentOpacity)
{
    // The nodes drawNode draws.
    if (!node.isVisible() || node.scaleX() == 0 || node.scaleY() == 0)
        return false;
    float opacity = parentOpacity * float(node.opacity()) / 255.0f;
    if (opacity <= 0)
        return false;
    if (node.kind() == engine::NodeKind::Label) {
        const auto& label = static_cast<const engine::Label&>(node);
        auto built = m_labels.find(&label);
        bool current = built != m_labels.end() && built->second.pixels == labelPixels(label)
            && built->second.revision == label.revision() && built->second.text == label.text();
        if (!current) {
            (void)labelTexture(label);
            return true;
        }
    }
    for (const engine::Node* child : node.drawableChildren())
        if (labelAhead(*child, opacity))
            return true;
    return false;
}

SDL_Texture* SceneRenderer::labelTexture(const engine::Label& label)
{
    int pixels = labelPixels(label);
    LabelTexture& entry = m_labels[&label];
    entry.lastUsed = m_renders;
    bool same = entry.pixels == pixels && entry.revision == label.revision() && entry.size == label.fontSize()
        && entry.text == label.text() && entry.font == label.fontName();
    if (same)
        return entry.texture.get();
    entry.revision = label.revision();
    entry.text = label.text();
    entry.font = label.fontName();
    entry.size = label.fontSize();
    entry.pixels = pixels;
    entry.texture.reset();
    ++m_labelBuilds;
    TTF_Font* font = m_fonts.font(label.fontName(), pixels);
    if (!font || label.text().empty())
        return nullptr;
    SurfacePtr surface(
        ttf().TTF_RenderUTF8_Blended(font, label.text().c_str(), SDL_Color { 255, 255, 255, 255 }));
    if (!surface)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_target, surface.get());
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.texture.reset(texture);
    return texture;
}

void SceneRenderer::sweepLabels()
{
    // Labels not drawn for a few seconds are gone or hidden; their textures are rebuilt if needed.
    std::erase_if(m_labels, [this](const auto& e) { return m_renders - e.second.lastUsed > 300; });
}

}
