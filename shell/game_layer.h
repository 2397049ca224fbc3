// The base of every game scene's layer: the members each scene keeps about the window and the
// last touch, and the helpers that place and scale nodes on the 1024 x 768 design canvas.
#pragma once

#include "content/point.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "shell/screen_scale.h"
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace shell {

// How a node is sized on the window: stretched to the window's aspect, by the uniform mean
// scale, or at its own image size.
enum class Fit { Stretched, Mean, Natural };

// Calls `react(i)` for each button i, in order, whose box holds `tap`: a hit does not stop the
// tests, so overlapping buttons all react. The buttons are a screen's, in its table's order.
template <class React>
void forEachButtonHit(std::span<engine::Sprite* const> buttons, engine::Vec2 tap, React&& react)
{
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->boundingBox().contains(tap))
            react(i);
    }
}

// Whether something a layer shows keeps the engine paused until the player answers it.
enum class PauseHold { None, Held };

class GameLayer : public engine::Layer {
public:
    explicit GameLayer(engine::Engine& engine)
        : Layer(engine)
    {
    }

    // The scene's construction step, run once by createLayer(); false when it could not be built.
    [[nodiscard]] virtual bool init() = 0;

    // Touch moved and touch ended only record the touch; ended also logs it.
    void touchesMoved(std::span<const engine::Touch> touches) override;
    void touchesEnded(std::span<const engine::Touch> touches) override;

    // Whether the layer holds the engine paused; the foreground step leaves a held pause alone.
    [[nodiscard]] virtual PauseHold pauseHold() const { return PauseHold::None; }

protected:
    // Reads the window size into windowSize, logs it and sets the two scale factors.
    void readWindowScale();
    // Stores one touch of the set in touchLocation, in GL coordinates. False for an empty set.
    bool readTouch(std::span<const engine::Touch> touches);

    [[nodiscard]] ScreenScale screenScale() const { return { widthScale, heightScale }; }
    [[nodiscard]] engine::Vec2 design(float x, float y) const { return screenScale().place(x, y); }
    [[nodiscard]] engine::Vec2 design(content::Point p) const { return design(p.x, p.y); }
    [[nodiscard]] engine::Vec2 windowCentre() const;
    void fit(engine::Node& node, Fit how) const;
    // Creates a sprite, places it, sizes it and adds it at z-order 0.
    engine::Sprite* addSprite(std::string_view image, engine::Vec2 position, Fit how);
    // Scale up to the peak over 0.2 s, then back to the mean over 0.2 s.
    void pulse(engine::Node& button);

    engine::Vec2 touchLocation;
    engine::Size windowSize;
    float widthScale { 0 };
    float heightScale { 0 };
};

}
