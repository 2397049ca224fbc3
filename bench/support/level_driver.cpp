/*
 * Plays the game through taps and stepped frames, and checks the outcome by reading the scene
 * back. Places come from the sprites that are direct children of the running layer, and results
 * come from the text of the state line. A level has to be open before letters, empty places or
 * scores are asked for. The long play builds on all of these and stops at the first check that
 * fails.
 */
#include "bench/support/level_driver.h"

#include "content/screen_places.h"
#include "engine/engine.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/sprite.h"
#include <array>
#include <cstdlib>

namespace bench {

namespace {

const engine::Layer* runningLayer(driver::Driver& host)
{
    engine::Scene* scene = host.engine().runningScene();
    return scene ? scene->layer() : nullptr;
}

// Sprites of the running layer, with their boxes (design units on a 1024 x 768 window).
std::vector<const engine::Sprite*> layerSprites(driver::Driver& host)
{
    std::vector<const engine::Sprite*> sprites;
    if (const engine::Layer* layer = runningLayer(host)) {
        for (const auto& child : layer->children()) {
            if (child->kind() == engine::NodeKind::Sprite)
                sprites.push_back(static_cast<const engine::Sprite*>(child.get()));
        }
    }
    return sprites;
}

// Exactly one capital and the extension: "Q.png" passes, "q.png" and "QU.png" do not. The size
// test comes first and keeps name[0] in range.
bool isLetterImage(const std::string& name)
{
    return name.size() == 5 && name[0] >= 'A' && name[0] <= 'Z' && name.substr(1) == ".png";
}

}

std::string assetRoot()
{
    if (const char* root = std::getenv("LETTERHUNT_BENCH_ASSETS"))
        return root;
    return LETTERHUNT_BENCH_DEFAULT_ASSETS;
}

engine::Vec2 levelButton(int number)
{
    const content::Point place = content::levelButtonPlaces.at(std::size_t(number - 1));
    return { place.x, place.y };
}

void openLevel(driver::Driver& host, int number)
{
    // Must start on the title menu. Each tap is followed by a wait, because the next position only
    // means something once the next screen is up.
    host.tap(playButton.x, playButton.y);
    host.wait(1.5);
    engine::Vec2 button = levelButton(number);
    host.tap(button.x, button.y);
    host.wait(1.5);
}

std::vector<engine::Vec2> letterPlaces(driver::Driver& host)
{
    // The index is the letter, so "C.png" fills entry 2. A letter with no sprite on the layer
    // keeps -1, -1, and of two sprites with the same image the later child wins.
    std::vector<engine::Vec2> places(26, engine::Vec2 { -1, -1 });
    for (const engine::Sprite* s : layerSprites(host)) {
        std::string name = s->describe();
        if (isLetterImage(name))
            places[std::size_t(name[0] - 'A')] = s->position();
    }
    return places;
}

std::optional<engine::Vec2> emptyPicturePoint(driver::Driver& host)
{
    std::vector<engine::Rect> boxes;
    for (const engine::Sprite* s : layerSprites(host)) {
        engine::Rect r = s->boundingBox();
        // The picture and the frame cover everything; only letters and buttons are in the way.
        if (r.width() < 1000)
            boxes.push_back({ r.x0 - 4, r.y0 - 4, r.x1 + 4, r.y1 + 4 });
    }
    // Scans upwards from the bottom strip in steps of 8 and takes the first free point. The boxes
    // were grown by 4 on each side, so one from 100 to 140 blocks 96 to 144 and the tap lands
    // clear of its edge.
    for (float y = content::bottomStripTop + 20; y < content::topStripBottom - 20; y += 8) {
        for (float x = 20; x < 1004; x += 8) {
            engine::Vec2 p { x, y };
            bool covered = false;
            for (const engine::Rect& r : boxes)
                covered = covered || r.contains(p);
            if (!covered)
                return p;
        }
    }
    return std::nullopt;
}

int stateValue(driver::Driver& host, const std::string& key)
{
    std::string state = host.stateText();
    // The leading space stops "score" from matching inside a longer key such as "bestscore=". It
    // also means that a key at the very start of the text is not found.
    std::string needle = " " + key + "=";
    auto at = state.find(needle);
    if (at == std::string::npos)
        return -1;
    return std::atoi(state.c_str() + at + needle.size());
}

bool findAllLetters(driver::Driver& host)
{
    std::vector<engine::Vec2> places = letterPlaces(host);
    // The places were read before the first tap, so changes that a find makes to the scene cannot
    // shift the later ones. A place on or beyond a strip's edge ends the run at once, with the
    // earlier letters already tapped.
    for (engine::Vec2 p : places) {
        if (p.y <= content::bottomStripTop || p.y >= content::topStripBottom)
            return false;
        host.tap(p.x, p.y);
        host.frames(1);
    }
    return stateValue(host, "foundCount") == 26;
}

bool settle(driver::Driver& host, double limitSeconds)
{
    engine::Engine& e = host.engine();
    for (double waited = 0; waited < limitSeconds; waited += 0.25) {
        if (e.actions().count() == 0 && e.ticking().count() == 0)
            return true;
        host.wait(0.25);
    }
    return false;
}

bool playLongLevel(driver::Driver& host, int misses, int hints, std::string& why)
{
    std::optional<engine::Vec2> empty = emptyPicturePoint(host);
    if (!empty) {
        why = "no empty place on the picture";
        return false;
    }
    int before = stateValue(host, "score");
    for (int i = 0; i < misses; ++i) {
        host.tap(empty->x, empty->y);
        host.frames(1);
    }
    // Proves that each tap was a miss: 1,000 misses must lower the score by exactly 5,000. It has
    // to come before the hints and finds, which are not part of this sum.
    if (stateValue(host, "score") != before - 5 * misses) {
        why = "the misses did not all cost 5 points";
        return false;
    }
    for (int i = 0; i < hints; ++i) {
        host.tap(hintButton.x, hintButton.y);
        host.frames(1);
    }
    if (!findAllLetters(host)) {
        why = "not every letter was found";
        return false;
    }
    // The completion panel comes half a second after the last find.
    host.wait(1);
    if (!settle(host)) {
        why = "actions or particle systems were still running after 30 s";
        return false;
    }
    return true;
}

}
