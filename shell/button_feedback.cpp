#include "shell/button_feedback.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "shell/sound_toggle.h"

namespace shell {

void playTapSound()
{
    playEffectIfSoundOn(content::assets::buttonTap);
}

void MenuButtonLayer::reactAsMenuButton(
    engine::Node& button, const std::string& handlerName, std::function<void()> handler)
{
    tapSound();
    pulse(button);
    scheduleOnce(handlerName, 0.3, std::move(handler));
}

}
