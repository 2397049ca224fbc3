/*
 * Gives the game's scenes their shared base: window scale, the latest touch point in GL
 * coordinates, and helpers that place, size and pulse nodes. readWindowScale() has to run before
 * windowCentre() and the stretched fit, which use the fields it fills.
 */
#include "shell/game_layer.h"

#include "engine/actions.h"
#include "engine/engine.h"

namespace shell {

void GameLayer::readWindowScale()
{
    windowSize = engine().windowSize();
    engine().log("Width=%f", windowSize.width);
    engine().log("Height=%f", windowSize.height);
    const ScreenScale scale = ScreenScale::forWindow(windowSize);
    widthScale = scale.widthScale;
    heightScale = scale.heightScale;
}

bool GameLayer::readTouch(std::span<const engine::Touch> touches)
{
    // An empty set leaves touchLocation at its previous value, and false tells the caller that
    // nothing new was read.
    if (touches.empty())
        return false;
    // The game never tells fingers apart: the first touch of the set stands for all.
    touchLocation = touches.front().view;
    touchLocation = engine().toGl(touchLocation);
    return true;
}

void GameLayer::touchesMoved(std::span<const engine::Touch> touches)
{
    // The result isn't needed: a move only updates touchLocation.
    readTouch(touches);
}

void GameLayer::touchesEnded(std::span<const engine::Touch> touches)
{
    if (readTouch(touches))
        engine().log("x==>%f,y==>%f", touchLocation.x, touchLocation.y);
}

engine::Vec2 GameLayer::windowCentre() const
{
    return { windowSize.width * 0.5f, windowSize.height * 0.5f };
}

// Stretched fills both axes separately and can distort the image; Mean keeps its proportions with
// a single factor.
void GameLayer::fit(engine::Node& node, Fit how) const
{
    switch (how) {
    case Fit::Stretched:
        node.setScaleX(widthScale);
        node.setScaleY(heightScale);
        return;
    case Fit::Mean:
        node.setScale(screenScale().mean());
        return;
    case Fit::Natural:
        node.setScale(1);
        return;
    }
}

engine::Sprite* GameLayer::addSprite(std::string_view image, engine::Vec2 position, Fit how)
{
    auto* sprite = addChild(engine::Sprite::create(engine(), image), 0);
    sprite->setPosition(position);
    fit(*sprite, how);
    return sprite;
}

void GameLayer::pulse(engine::Node& button)
{
    const ScreenScale scale = screenScale();
    // The pulse ends at the mean scale whatever the button had before, so it suits buttons fitted
    // with Fit::Mean.
    button.runAction(
        engine::sequence(engine::scaleTo(0.2, scale.peak()), engine::scaleTo(0.2, scale.mean())));
}

}
