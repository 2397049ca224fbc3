#include "shell/button_feedback.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "shell/globals.h"

namespace shell {

void playTapSound()
{
    if (MUSIC == 1)
        engine::Engine::current().audio().playEffect(content::assets::buttonTap);
}

void MenuButtonLayer::reactAsMenuButton(
    engine::Node& button, const std::string& handlerName, std::function<void()> handler)
{
    tapSound();
    pulse(button);
    scheduleOnce(handlerName, 0.3, std::move(handler));
}

}
