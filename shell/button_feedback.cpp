/*
 * Answers a button tap at once with sound and pulse, and leaves the button's real work to a
 * delayed one-shot call.
 */
#include "shell/button_feedback.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "shell/sound_toggle.h"

namespace shell {

void playTapSound(engine::AudioSink& audio)
{
    playEffectIfSoundOn(audio, content::assets::buttonTap);
}

void MenuButtonLayer::reactAsMenuButton(
    engine::Node& button, const std::string& handlerName, Handler kind, std::function<void()> handler)
{
    tapSound();
    pulse(button);
    engine::WhenLeaving whenLeaving = engine::WhenLeaving::Dropped;
    switch (kind) {
    case Handler::ReplacesScene:
        whenLeaving = engine::WhenLeaving::Dropped;
        break;
    case Handler::StaysInScene:
        whenLeaving = engine::WhenLeaving::Runs;
        break;
    }
    // At 0.3 s the handler falls due while the pulse, 0.2 s up and 0.2 s back, is still shrinking.
    scheduleOnce(handlerName, 0.3, std::move(handler), whenLeaving);
}

}
