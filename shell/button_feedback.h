// How a menu button (title menu, level select) answers a tap: the tap sound, the pulse, and the
// button's handler as a one-shot call 0.3 s later. The one-shot call is keyed by the handler's
// name, so a second tap while the call is pending sounds and pulses but adds no second call.
#pragma once

#include "engine/services.h"
#include "shell/game_layer.h"
#include <functional>
#include <string>

namespace shell {

// "Button Tap.wav" once, when sound is on.
void playTapSound(engine::AudioSink& audio);

// What a button's handler does: replace the scene, or stay in it (send a host command, log,
// switch the sound). A handler that stays still runs when it falls due after another one has
// asked to replace the scene, while the scene fades out.
enum class Handler { ReplacesScene, StaysInScene };

class MenuButtonLayer : public GameLayer {
protected:
    using GameLayer::GameLayer;

    // The scene's own tap sound (tap_Button_Sound).
    virtual void tapSound() = 0;
    void reactAsMenuButton(
        engine::Node& button, const std::string& handlerName, Handler kind, std::function<void()> handler);
};

}
