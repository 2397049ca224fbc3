// SDL events into the game's input: touches, their sets and ids, the back key, the lifecycle.
#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/sdl/input.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what reaches the layer, one line per call: "began 0@10,20 1@30,40".
class RecordingLayer final : public engine::Layer {
public:
    std::string_view className() const override { return "RecordingLayer"; }
    std::vector<std::string> calls;
    void touchesBegan(std::span<const engine::Touch> t) override { record("began", t); }
    void touchesMoved(std::span<const engine::Touch> t) override { record("moved", t); }
    void touchesEnded(std::span<const engine::Touch> t) override { record("ended", t); }
    void touchesCancelled(std::span<const engine::Touch> t) override { record("cancelled", t); }
    void backKeyPressed() override { calls.push_back("back"); }

private:
    void record(const char* what, std::span<const engine::Touch> touches)
    {
        std::string line = what;
        for (const auto& t : touches)
            line += " " + std::to_string(t.id) + "@" + std::to_string(int(t.view.x)) + ","
                + std::to_string(int(t.view.y));
        calls.push_back(line);
    }
};

class InputTest : public ::testing::Test {
protected:
    InputTest()
        : router([this](desktop::Lifecycle s) {
            lifecycle.push_back(s == desktop::Lifecycle::Background ? "bg" : "fg");
        })
    {
        engine.attachView({ 1024, 768 });
        auto scene = engine::Scene::create();
        auto l = std::make_unique<RecordingLayer>();
        (void)l->initLayer();
        l->setTouches(engine::Switch::On);
        l->setBackKey(engine::Switch::On);
        layer = scene->addChild(std::move(l));
        engine.runWithScene(std::move(scene));
    }

    void send(const SDL_Event& e) { EXPECT_EQ(router.handle(e, view), desktop::WindowRequest::Continue); }
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e {};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e {};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what)
    {
        SDL_Event e {};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    engine::Engine engine { engine::Services {} };
    RecordingLayer* layer { nullptr };
    std::vector<std::string> lifecycle;
    desktop::InputRouter router;
    // A 2048 x 768 window showing the 1024 x 768 game between 512-point bars.
    desktop::Viewport view { { 1024, 768 }, { 2048, 768 }, { 2048, 768 } };
};

TEST_F(InputTest, TheLeftMouseButtonIsTouchZeroMappedOntoThePicture)
{
    send(mouse(SDL_MOUSEBUTTONDOWN, 612, 20));
    send(mouse(SDL_MOUSEMOTION, 622, 30));
    send(mouse(SDL_MOUSEBUTTONUP, 632, 40));
    router.flush();
    EXPECT_EQ(
        layer->calls, (std::vector<std::string> { "began 0@100,20", "moved 0@110,30", "ended 0@120,40" }));
}

TEST_F(InputTest, MouseEventsMadeFromTouchesAndPressesOnABarAreIgnored)
{
    send(mouse(SDL_MOUSEBUTTONDOWN, 612, 20, SDL_TOUCH_MOUSEID));
    send(mouse(SDL_MOUSEBUTTONUP, 612, 20, SDL_TOUCH_MOUSEID));
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 20)); // on the left bar
    send(mouse(SDL_MOUSEMOTION, 700, 20));
    send(mouse(SDL_MOUSEBUTTONUP, 700, 20));
    router.flush();
    EXPECT_TRUE(layer->calls.empty());
}

TEST_F(InputTest, FingersArrivingTogetherAreOneSetWithTheirOwnIds)
{
    send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 91, 0.75f, 0.25f));
    router.flush();
    send(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 91, 0.75f, 0.25f));
    // The same finger again starts a new set, so order is kept.
    send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    router.flush();
    EXPECT_EQ(layer->calls,
        (std::vector<std::string> { "began 1@512,384 2@1024,192", "ended 1@512,384 2@1024,192",
            "began 1@512,384", "ended 1@512,384" }));
}

TEST_F(InputTest, EscapeAndTheAndroidBackKeyAreTheBackKeyAfterEarlierTouches)
{
    send(mouse(SDL_MOUSEBUTTONDOWN, 612, 20));
    for (SDL_Keycode key : { SDLK_ESCAPE, SDLK_AC_BACK, SDLK_a }) {
        SDL_Event e {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        send(e);
    }
    EXPECT_EQ(layer->calls, (std::vector<std::string> { "began 0@100,20", "back", "back" }));
}

TEST_F(InputTest, F11AndAltEnterAskForFullscreenAndReachNoGame)
{
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        desktop::WindowRequest want;
    };
    using desktop::WindowRequest;
    const Case cases[] = {
        { SDLK_F11, KMOD_NONE, 0, WindowRequest::ToggleFullscreen },
        { SDLK_RETURN, KMOD_LALT, 0, WindowRequest::ToggleFullscreen },
        { SDLK_KP_ENTER, KMOD_RALT, 0, WindowRequest::ToggleFullscreen },
        { SDLK_RETURN, KMOD_NONE, 0, WindowRequest::Continue },
        { SDLK_RETURN, KMOD_LCTRL, 0, WindowRequest::Continue },
        // A key held down toggles once, not once per repeat.
        { SDLK_F11, KMOD_NONE, 1, WindowRequest::Continue },
    };
    for (const Case& c : cases) {
        SDL_Event e {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.key;
        e.key.keysym.mod = c.mod;
        e.key.repeat = c.repeat;
        EXPECT_EQ(router.handle(e, view), c.want) << SDL_GetKeyName(c.key) << " mod " << c.mod;
    }
    EXPECT_TRUE(layer->calls.empty());
}

TEST_F(InputTest, FocusAndMinimisingChangeTheLifecycleOncePerChange)
{
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED)); // already in front: nothing
    send(mouse(SDL_MOUSEBUTTONDOWN, 612, 20));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_RESTORED));
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(lifecycle, (std::vector<std::string> { "bg", "fg", "bg" }));
    // A press held when the window went away is cancelled, not left hanging.
    EXPECT_EQ(layer->calls, (std::vector<std::string> { "began 0@100,20", "cancelled 0@0,0" }));
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    EXPECT_EQ(router.handle(quit, view), desktop::WindowRequest::Quit);
    EXPECT_EQ(router.handle(window(SDL_WINDOWEVENT_CLOSE), view), desktop::WindowRequest::Quit);
}

}
