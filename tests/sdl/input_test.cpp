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
    using engine::Layer::Layer;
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
        : router(engine, [this](desktop::Lifecycle s) {
            lifecycle.push_back(s == desktop::Lifecycle::Background ? "bg" : "fg");
        })
    {
        engine.attachView({ 1024, 768 });
        auto scene = engine::Scene::create(engine);
        auto l = std::make_unique<RecordingLayer>(engine);
        l->initLayer();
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

// A browser page tells the lifecycle at once from its own event handlers, while the window's
// events of the same change wait in the queue until the tab is back: those must not pause the
// game a second time.
TEST_F(InputTest, WhenTheHostTellsTheLifecycleTheWindowsQueuedEventsAreNotHeard)
{
    router.setLifecycleSource(desktop::LifecycleSource::Host);
    send(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    router.flush();
    router.setLifecycle(desktop::Lifecycle::Background);
    router.setLifecycle(desktop::Lifecycle::Background);
    router.setLifecycle(desktop::Lifecycle::Foreground);
    for (Uint8 what : { SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
             SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED })
        send(window(what));
    EXPECT_EQ(lifecycle, (std::vector<std::string> { "bg", "fg" }));
    // The finger down as the page went away is cancelled; its late lift reaches nothing.
    send(finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    router.flush();
    EXPECT_EQ(layer->calls, (std::vector<std::string> { "began 1@512,384", "cancelled 1@0,0" }));
}

}

// A lone first finger is held back from the game until it lifts or 150 ms have passed; a second
// finger in that time makes the two a pinch of the view, and neither reaches the game.
class TouchGestureTest : public InputTest {
protected:
    TouchGestureTest() { router.setZoom(&zoom); }
    void at(Uint32 ms, SDL_Event e)
    {
        e.tfinger.timestamp = ms;
        view.zoom = zoom; // as the loop hands the router the view as it now is
        send(e);
    }
    void tick(Uint32 ms)
    {
        router.tick(ms);
        router.flush();
    }
    desktop::ViewZoom zoom;
};

TEST_F(TouchGestureTest, OneFingerIsATapAtItsOwnPlaceOnceItLiftsOrHasWaited)
{
    // Lifted within the wait: down and up together, where the finger was.
    at(1000, finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    tick(1100);
    EXPECT_TRUE(layer->calls.empty());
    at(1120, finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    router.flush();
    EXPECT_EQ(layer->calls, (std::vector<std::string> { "began 1@512,384", "ended 1@512,384" }));
    layer->calls.clear();
    // Held: after 150 ms it is down, with its last move, and goes on as any touch.
    at(2000, finger(SDL_FINGERDOWN, 6, 0.5f, 0.25f));
    at(2050, finger(SDL_FINGERMOTION, 6, 0.5f, 0.5f));
    tick(2149);
    EXPECT_TRUE(layer->calls.empty());
    tick(2150);
    at(2200, finger(SDL_FINGERUP, 6, 0.625f, 0.5f));
    router.flush();
    EXPECT_EQ(
        layer->calls, (std::vector<std::string> { "began 1@512,192", "moved 1@512,384", "ended 1@768,384" }));
    layer->calls.clear();
    // A second finger after the wait, by the events' own clock, is a second touch (in one set
    // with the first, which waited until then).
    at(3000, finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    at(3200, finger(SDL_FINGERDOWN, 8, 0.75f, 0.5f));
    router.flush();
    EXPECT_EQ(layer->calls, (std::vector<std::string> { "began 1@512,384 2@1024,384" }));
    EXPECT_FALSE(zoom.magnified());
}

TEST_F(TouchGestureTest, ASecondFingerWithinTheWaitMakesAPinchThatNeverReachesTheGame)
{
    // Fingers 200 window points either side of the middle, spread to 400: twice as large.
    at(1000, finger(SDL_FINGERDOWN, 1, (1024 - 200) / 2048.0f, 0.5f));
    at(1100, finger(SDL_FINGERDOWN, 2, (1024 + 200) / 2048.0f, 0.5f));
    for (int k = 1; k <= 4; ++k) {
        at(1100 + 10 * k, finger(SDL_FINGERMOTION, 1, (1024 - 200 - 50 * k) / 2048.0f, 0.5f));
        at(1100 + 10 * k, finger(SDL_FINGERMOTION, 2, (1024 + 200 + 50 * k) / 2048.0f, 0.5f));
    }
    tick(1500);
    EXPECT_NEAR(zoom.factor, 2, 1e-3);
    // The middle of the picture stays under the fingers' midpoint.
    view.zoom = zoom;
    engine::Vec2 middle = view.windowToView({ 1024, 384 });
    EXPECT_NEAR(middle.x, 512, 1e-2);
    EXPECT_NEAR(middle.y, 384, 1e-2);
    // One finger lifts; the other drags the view on its own until it lifts too.
    at(1600, finger(SDL_FINGERUP, 1, (1024 - 400) / 2048.0f, 0.5f));
    at(1610, finger(SDL_FINGERMOTION, 2, (1024 + 300) / 2048.0f, 0.5f));
    at(1620, finger(SDL_FINGERUP, 2, (1024 + 300) / 2048.0f, 0.5f));
    tick(2000);
    EXPECT_TRUE(layer->calls.empty());
    EXPECT_NEAR(zoom.origin.x, 256 + 50, 1e-2); // 100 window points to the left at 2x: 50 view points
    // The next lone finger is a tap again.
    at(3000, finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    at(3010, finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    router.flush();
    EXPECT_EQ(layer->calls.size(), 2u);
}
