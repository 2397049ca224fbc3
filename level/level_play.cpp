// Construction of the playing screen, the routing of its taps, and the level's state line.
#include "level/level_play.h"
#include "content/asset_names.h"
#include "content/screen_places.h"
#include "engine/engine.h"
#include "level/exits.h"
#include "shell/scenes.h"
#include "shell/sound_toggle.h"
#include <cstdio>

namespace level {

namespace assets = content::assets;
using shell::Fit;

namespace {

// Indexes into content::playingButtons.
enum PlayingButton : std::size_t { Home, Pause, Sound, Hint };
// The enumerators index both the table and the `buttons` array, so their order must follow the
// rows: Home 0, Pause 1, Sound 2, Hint 3. This check covers rows 2 and 3 only.
static_assert(content::playingButtons[Sound].name == "sound" && content::playingButtons[Hint].name == "hint");

}

bool LevelPlay::init()
{
    initLayer();
    setBackKey(engine::Switch::On);
    setTouches(engine::Switch::On);
    readWindowScale();
    buildPlayingScreen();
    // Starts only after buildPlayingScreen() has called clock.build().
    clock.start();
    return true;
}

void LevelPlay::buildPlayingScreen()
{
    // Creation order is drawing order: the frame over the picture, the letters over the frame,
    // the labels and the sound button on top.
    const auto& rows = content::playingButtons;
    addSprite(record.picture, design(content::levelPictureCentre), Fit::Stretched);
    addSprite(assets::frame, windowCentre(), Fit::Stretched);
    // Sprites are created in drawing order but stored by enumerator, so the hint button, made
    // first here, still sits at index 3 and is tested last for a tap.
    buttons[Hint] = addSprite(assets::hintButton, design(rows[Hint].place), Fit::Mean);
    buttons[Home] = addSprite(assets::homeButton, design(rows[Home].place), Fit::Mean);
    buttons[Pause] = addSprite(assets::pauseButton, design(rows[Pause].place), Fit::Mean);
    tray.build();
    search.build(record);
    hints.build();
    clock.build();
    // startSceneSound() returns the image for the sound button, so it has to run before that
    // sprite is added.
    const auto soundImage = shell::startSceneSound(engine().audio(), shell::levelSound());
    buttons[Sound] = addSprite(soundImage, design(rows[Sound].place), Fit::Mean);
}

void LevelPlay::touchesBegan(std::span<const engine::Touch> touches)
{
    if (readTouch(touches))
        tapAt(touchLocation);
}

void LevelPlay::tapAt(engine::Vec2 tap)
{
    using Reaction = void (LevelPlay::*)();
    // Entry i answers for buttons[i]. A row added to the table without a reaction here would still
    // compile and leave a null member pointer at the end.
    static constexpr std::array<Reaction, content::playingButtons.size()> reactions { &LevelPlay::homeTapped,
        &LevelPlay::pauseTapped, &LevelPlay::soundTapped, &LevelPlay::hintTapped };
    // Each button test runs whatever the earlier ones found.
    shell::forEachButtonHit(buttons, tap, [this](std::size_t i) { (this->*reactions[i])(); });
    // The search receives the tap even when a button was hit. By then the button's reaction has
    // called search.buttonTookTap().
    const LetterSearch::TapResult result = search.tapAt(tap);
    if (result.found)
        tray.markFound(*result.found);
    // The panel opens half a second after the last letter. The score and the clock are read when
    // the callback runs, not at the moment of the tap.
    if (result.outcome == LetterSearch::Outcome::LevelComplete)
        scheduleOnce("levelCompleted", 0.5, [this] { panel.levelCompleted(search.score(), clock); });
}

void LevelPlay::homeTapped()
{
    clickedSound3(engine());
    search.buttonTookTap();
    // Opening the prompt turns the layer's touches off, but the tap in hand still continues
    // through tapAt() to the search.
    prompt.open(Prompt::Kind::Home);
}

void LevelPlay::pauseTapped()
{
    clickedSound3(engine());
    search.buttonTookTap();
    prompt.open(Prompt::Kind::Pause);
}

void LevelPlay::soundTapped()
{
    search.buttonTookTap();
    clickedSound3(engine());
    isSound();
}

void LevelPlay::hintTapped()
{
    search.buttonTookTap();
    clickedSound3(engine());
    // With no letter missing the hints get an empty target, and letterPosition() is not asked for
    // an index that does not exist.
    const std::optional<int> missing = search.firstMissing();
    hints.getHint(
        missing ? std::optional(Hints::Target { *missing, search.letterPosition(*missing) }) : std::nullopt);
}

void LevelPlay::isSound()
{
    engine().log("clicked sound button");
    shell::toggleSound(engine().audio(), *buttons[Sound], shell::levelSound());
}

void LevelPlay::backKeyPressed()
{
    // The pause prompt may be holding the engine paused, so it is resumed before the title scene
    // takes over.
    engine().resume();
    engine().replaceScene(shell::titleScene(engine()));
}

void LevelPlay::describeState(std::string& out) const
{
    // snprintf cuts the text to fit this buffer. The flags below are appended straight to `out`,
    // so their number is not limited by it.
    char text[160];
    std::snprintf(text, sizeof text,
        " level=%d foundCount=%d score=%d elapsedSeconds=%d touchGuard=%d clock=%s", record.number,
        search.foundCount(), search.score(), clock.elapsedSeconds(), search.guard(),
        clock.shownText().c_str());
    out += text;
    out += " foundFlags=";
    const auto& flags = search.foundFlags();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // The comma goes before each flag but the first: flags 1, 0, 1 come out as "1,0,1".
        if (i > 0)
            out += ',';
        out += std::to_string(flags[i]);
    }
}

}
