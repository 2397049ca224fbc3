/*
 * Passes the requests of the level's parts on to the layer they belong to, so that a part needs
 * only a Stage and not the layer's class. Sprites, positions and the pulse go straight through,
 * while labels are created, placed and fitted here. The only state is the reference to the level,
 * which must outlive the stage.
 */
#include "level/stage.h"

#include "content/asset_names.h"
#include "level/level_play.h"

namespace level {

namespace {

// Every label of the playing screen is dark red.
constexpr engine::Color hudColor { 97, 7, 1 };

}

engine::Layer& Stage::layer()
{
    return level;
}

engine::Engine& Stage::engine() const
{
    return level.engine();
}

shell::ScreenScale Stage::scale() const
{
    return level.screenScale();
}

engine::Vec2 Stage::design(float x, float y) const
{
    return level.design(x, y);
}

engine::Vec2 Stage::windowCentre() const
{
    return level.windowCentre();
}

engine::Sprite* Stage::addSprite(std::string_view image, engine::Vec2 position, shell::Fit how)
{
    return level.addSprite(image, position, how);
}

engine::Label* Stage::addLabel(std::string_view text, float size, engine::Vec2 position, shell::Fit how)
{
    // The layer takes ownership of the label, and the caller gets back a plain pointer.
    auto* label = level.addChild(engine::Label::create(engine(), text, content::assets::labelFont, size), 0);
    label->setPosition(position);
    level.fit(*label, how);
    return label;
}

engine::Label* Stage::addHudLabel(std::string_view text, float size, engine::Vec2 position)
{
    auto* label = addLabel(text, size, position, shell::Fit::Mean);
    label->setColor(hudColor);
    return label;
}

engine::Sprite* Stage::addBackdrop()
{
    // Each call adds another backdrop; the caller keeps the pointer to hide its own later.
    return addSprite(content::assets::popupBackground, windowCentre(), shell::Fit::Stretched);
}

void Stage::pulse(engine::Node& button)
{
    level.pulse(button);
}

}
