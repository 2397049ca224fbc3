// Draws the engine's scenes with an SDL renderer: the node tree in drawing order with position,
// anchor, scale and opacity (multiplied down the tree), labels through SDL2_ttf, particle systems
// as one geometry batch each, and a fade transition as a black overlay. The game's picture is
// scaled to fit the render target, centred, with black bars, and magnified by the view's zoom.
//
// drawFrame keeps the scenes it is handed and notes that a frame is due; render() draws those
// scenes into the target (without presenting), so catch-up frames that nobody sees cost
// nothing. The renderer owns the GPU copies of the engine's textures and frees one when the
// engine says it let the texture go.
#pragma once

#include "engine/services.h"
#include "platform/sdl/textures.h"
#include "platform/sdl/viewport.h"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_FRect;

namespace engine {
class Node;
class Label;
class ParticleSystem;
}

namespace desktop {

class Fonts;

class SceneRenderer final : public engine::Renderer {
public:
    // Neither the renderer nor the fonts are owned; both must outlive this object.
    SceneRenderer(SDL_Renderer* target, Fonts& fonts);
    ~SceneRenderer() override;

    void drawFrame(const engine::Scene* incoming, const engine::Scene* outgoing, float fadeProgress) override;
    void showScenes(
        const engine::Scene* incoming, const engine::Scene* outgoing, float fadeProgress) override;
    void engineStarted(engine::AssetSource& assets) override;
    void texturesReleased(std::span<const engine::Texture* const> textures) override;
    void viewAttached(engine::Size window) override { m_window = window; }
    void engineEnded() override;
    // Called after every drawFrame (a windowed script run presents from here now and then).
    void setFrameHook(std::function<void()> hook) { m_hook = std::move(hook); }

    // Draws the scenes last handed over (the outgoing one too during a fade); black before any.
    void render();
    // Where the picture sits, through the view's zoom.
    [[nodiscard]] Viewport viewport() const;
    // The view's zoom and pan; back to 1x whenever a new scene is shown.
    [[nodiscard]] ViewZoom& zoom() { return m_zoom; }
    // The GPU copies of the engine's textures, as drawing makes them.
    [[nodiscard]] TextureStore& textures() { return m_textures; }

    // For tests: how many label textures were built so far.
    [[nodiscard]] std::uint64_t labelBuilds() const { return m_labelBuilds; }

private:
    // Maps a node's content coordinates to scene coordinates: (a x + tx, d y + ty).
    struct Transform {
        float a { 1 }, d { 1 }, tx { 0 }, ty { 0 };
    };
    struct LabelTexture {
        unsigned revision { 0 };
        std::string text;
        std::string font;
        float size { 0 };
        int pixels { 0 };
        std::uint64_t lastUsed { 0 };
        TexturePtr texture; // null for empty text or without a font
    };

    void drawScene(const engine::Scene& scene);
    // Past a fade's middle the outgoing scene is not drawn again: the copies of the pictures only
    // it shows are freed then, not when the fade ends.
    void releaseOutgoing();
    // Lists in m_wanted, in drawing order, the pictures of what `node` draws.
    void wantedImages(const engine::Node& node, float parentOpacity);
    void drawNode(const engine::Node& node, const Transform& parent, float parentOpacity, bool root);
    // Whether a texture drawn at another size may be drawn from the store's copy at that size
    // (the store's own textures), or is scaled as it is drawn (labels, which come and go).
    enum class Rescale { Cached, Direct };
    void drawImage(
        SDL_Texture* texture, const engine::Node& node, const Transform& t, float opacity, Rescale rescale);
    // Sets how `texture` is sampled when drawn into `dst`: nearest when one to one, else linear;
    // returns the SDL_ScaleMode.
    int sampleFor(SDL_Texture* texture, const SDL_FRect& dst);
    // A translucent picture drawn into `dst` (one to one, or magnified), only the tiles that show.
    void drawTiles(SDL_Texture* texture, const TileMap& tiles, int width, int height, const SDL_FRect& dst,
        std::uint8_t alpha);
    // Magnified, only the part of the picture that shows (zoomed_part.cpp).
    void drawVisiblePart(SDL_Texture* texture, int width, int height, const SDL_FRect& dst);
    // Magnified in a view that stays put, one of the store's pictures from the store's copy of the
    // part that shows, at its magnified size; false when there is no such copy (yet).
    [[nodiscard]] bool drawMagnifiedCopy(SDL_Texture* texture, const SDL_FRect& dst, std::uint8_t alpha);
    void drawLabel(const engine::Label& label, const Transform& t, float opacity);
    void drawParticles(const engine::ParticleSystem& system, const Transform& t, float opacity);
    void drawOverlay(float alpha);
    SDL_Texture* labelTexture(const engine::Label& label);
    // The pixel size a label is drawn at.
    [[nodiscard]] int labelPixels(const engine::Label& label) const;
    // Draws into its texture the first label under `node` that is shown and has none for its
    // text and size yet, ahead of its first frame; true when there was one.
    bool labelAhead(const engine::Node& node, float parentOpacity);
    void sweepLabels();

    SDL_Renderer* m_target;
    Fonts& m_fonts;
    TextureStore m_textures;
    Viewport m_view;
    ViewZoom m_zoom;
    engine::Size m_window; // the game's window, once the engine has one
    std::function<void()> m_hook;
    const engine::Scene* m_incoming { nullptr };
    const engine::Scene* m_outgoing { nullptr };
    float m_fade { 0 };
    const engine::Scene* m_released { nullptr }; // the outgoing scene whose pictures were freed
    const engine::Scene* m_lastShown { nullptr }; // the scene the last frame drew
    bool m_decodeAhead { false }; // the incoming scene's pictures are to be queued at the next render
    std::map<const engine::Label*, LabelTexture> m_labels;
    std::vector<const engine::Texture*> m_wanted;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    std::uint64_t m_renders { 0 };
    std::uint64_t m_labelBuilds { 0 };
};

}
