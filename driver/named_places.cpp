/*
 * Turns a scripted letter or button name into a design position. The name first becomes a list of
 * picture names, the scene's tree is then searched for nodes that show one of them, one node is
 * picked, and its scene position is divided by the window's scale. The name check and the search
 * share the name-to-pictures step, so a name that passed the check can fail later only for want of
 * a fitting node on the scene. Nothing is kept between calls but the text listing the button
 * names.
 */
#include "driver/named_places.h"

#include "content/asset_names.h"
#include "content/counts.h"
#include "engine/node.h"
#include "engine/quoted_text.h"
#include "engine/scene.h"
#include "shell/screen_scale.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace driver {

namespace assets = content::assets;

namespace {

// A button's name and the pictures it may show, whatever scene holds it. The same name on
// several scenes (sound, home) is the one the running scene shows.
struct ButtonName {
    std::string_view name;
    // Slots left out are empty views, which imagesOf skips. A button with a fifth picture needs a
    // larger array.
    std::array<std::string_view, 4> images;
};

// The lookup stops at the first entry with the name, so all pictures of one name belong in one
// entry.
constexpr ButtonName fixedButtons[] {
    { "play", { assets::titlePlay, assets::homePlay, assets::pausePlay } },
    { "share", { assets::titleShare } },
    { "twitter", { assets::titleTwitter, assets::completeTwitter } },
    { "facebook", { assets::completeFacebook } },
    { "more", { assets::titleMore } },
    { "sound", { assets::titleSoundOn, assets::titleSoundOff, assets::levelSoundOn, assets::levelSoundOff } },
    { "back", { assets::selectBack } },
    { "hint", { assets::hintButton } },
    { "pause", { assets::pauseButton } },
    { "home", { assets::homeButton, assets::homeHome, assets::pauseHome, assets::completeHome } },
    { "restart", { assets::pauseRestart, assets::completeRestart } },
    { "next", { assets::completeNext } },
};

constexpr std::string_view levelButtonPrefix = "level-";

// The level number of "level-N", 1..levelCount, or 0.
int levelOfButton(std::string_view name)
{
    if (!name.starts_with(levelButtonPrefix))
        return 0;
    name.remove_prefix(levelButtonPrefix.size());
    // Comparing with the text of each number accepts one spelling only: "level-1" gives 1, while
    // "level-01" and "level-" give 0.
    for (int level = 1; level <= content::levelCount; ++level) {
        if (name == std::to_string(level))
            return level;
    }
    return 0;
}

// The pictures that show the named letter or button; empty for an unknown name.
std::vector<std::string> imagesOf(PlaceKind kind, std::string_view name)
{
    switch (kind) {
    case PlaceKind::Letter:
        // Upper case only. The picture is chosen by an index from 0, so "C" asks for 2.
        if (name.size() == 1 && name[0] >= 'A' && name[0] < 'A' + content::letterCount)
            return { assets::hiddenLetter(name[0] - 'A') };
        return {};
    case PlaceKind::Button:
        // A result of 0 means the name is no level button and the table decides.
        if (int level = levelOfButton(name))
            return { assets::levelButton(level) };
        for (const ButtonName& button : fixedButtons) {
            if (button.name != name)
                continue;
            std::vector<std::string> images;
            for (std::string_view image : button.images) {
                if (!image.empty())
                    images.emplace_back(image);
            }
            return images;
        }
        return {};
    }
    return {};
}

// Adds matches below `node`, not `node` itself, parents before their children and siblings in
// order; findPlace relies on that order. The pointers are borrowed from the tree.
void collect(
    const engine::Node& node, const std::vector<std::string>& images, std::vector<const engine::Node*>& out)
{
    for (const auto& child : node.children()) {
        if (std::find(images.begin(), images.end(), child->describe()) != images.end())
            out.push_back(child.get());
        collect(*child, images, out);
    }
}

// The design coordinate that `scale` places on `placed`: whole when a whole one does, else the
// quotient.
double designCoordinate(float placed, float scale)
{
    if (scale == 0)
        return placed;
    double quotient = double(placed) / double(scale);
    double whole = std::round(quotient);
    // With a scale of 1.25, 400 gives 320, since 320 x 1.25 is 400 again; 401 gives 320.8, because
    // 321 would land on 401.25. The product is worked in float, so a quotient that rounding left
    // slightly off a whole number still comes back whole.
    return scale * float(whole) == placed ? whole : quotient;
}

std::string_view kindWord(PlaceKind kind)
{
    return kind == PlaceKind::Letter ? "letter" : "button";
}

}

bool isPlaceName(PlaceKind kind, std::string_view name)
{
    return !imagesOf(kind, name).empty();
}

const std::string& buttonNames()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string names = [] {
        std::string list;
        for (const ButtonName& button : fixedButtons)
            list += std::string(button.name) + ", ";
        return list + std::string(levelButtonPrefix) + "1 to " + std::string(levelButtonPrefix)
            + std::to_string(content::levelCount);
    }();
    return names;
}

engine::Result<DesignPoint> findPlace(
    const engine::Scene* scene, engine::Size window, PlaceKind kind, std::string_view name)
{
    std::vector<std::string> images = imagesOf(kind, name);
    std::string named = std::string(kindWord(kind)) + " " + engine::quoted(name);
    // An unknown name is reported before the scene is looked at, so the message differs from that
    // for a known name not found there.
    if (images.empty())
        return engine::Problem { "no " + named + " in the game" };
    std::string where = scene ? std::string(scene->name()) : std::string("none");
    std::vector<const engine::Node*> found;
    if (scene)
        collect(*scene, images, found);
    // Drawn last is found last: the one over the others.
    auto shown = std::find_if(
        found.rbegin(), found.rend(), [](const engine::Node* n) { return n->isShownInScene(); });
    const engine::Node* node = shown != found.rend() ? *shown : nullptr;
    // Reached when no match is shown: a letter falls back to its last match, hidden or not, while
    // a button goes on to the problem below.
    if (!node && kind == PlaceKind::Letter && !found.empty())
        node = found.back();
    if (!node)
        return engine::Problem { "no " + named + " on the scene " + where };
    // A node's position is relative to its parent, so it is the parent that converts it to scene
    // points.
    engine::Vec2 at = node->parent() ? node->parent()->toScene(node->position()) : node->position();
    shell::ScreenScale scale = shell::ScreenScale::forWindow(window);
    return DesignPoint { designCoordinate(at.x, scale.widthScale),
        designCoordinate(at.y, scale.heightScale) };
}

}
