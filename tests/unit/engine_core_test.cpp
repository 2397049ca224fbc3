// The engine's promises that the game relies on, through its public API.
#include "driver/trace.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drives one engine frame by frame and checks when timers, actions, touches, scene swaps and
// texture releases take effect. The fixture builds an engine on a trace's services, attaches a
// 1024 x 768 view and runs a first scene whose layer counts the touches and back keys that reach
// it. Tests then call step to run frames, at 60 to the second, so expected times are exact frame
// numbers. A replacement scene is built with makeScene, handed to replaceScene and takes over on a
// later step; the layer pointer it gave out is good only while that scene lives.
class TestLayer : public engine::Layer {
public:
    using engine::Layer::Layer;
    std::string_view className() const override { return name; }
    void touchesBegan(std::span<const engine::Touch> t) override { began += int(t.size()); }
    void touchesEnded(std::span<const engine::Touch> t) override { ended += int(t.size()); }
    void backKeyPressed() override { ++backs; }
    std::string name = "TestLayer";
    int began = 0;
    int ended = 0;
    int backs = 0;
};

struct EngineFixture : ::testing::Test {
    // Declared before the engine so that it is destroyed after it: members go in reverse order,
    // and the engine is built on this trace's services.
    driver::Trace trace;
    std::unique_ptr<engine::Engine> eng;
    TestLayer* layer = nullptr;

    void SetUp() override
    {
        eng = std::make_unique<engine::Engine>(trace.services());
        // The clock keeps a raw pointer to this engine, so a test that puts another engine in eng
        // must set the clock again.
        trace.setClock([e = eng.get()] { return e->time(); });
        eng->attachView({ 1024, 768 });
        eng->runWithScene(makeScene("First", &layer));
    }
    // Builds a scene without running it. The scene owns the layer and `out` only borrows it. The
    // name is given to the layer alone, yet runningScene()->name() is expected to return it, so a
    // scene here is known by its layer's className.
    std::unique_ptr<engine::Scene> makeScene(const char* name, TestLayer** out)
    {
        auto scene = engine::Scene::create(*eng);
        auto l = std::make_unique<TestLayer>(*eng);
        l->name = name;
        l->initLayer();
        l->setTouches(engine::Switch::On);
        l->setBackKey(engine::Switch::On);
        *out = scene->addChild(std::move(l));
        return scene;
    }
    void tapAt(float x, float y)
    {
        // Touches are measured from the top of the view and the tests give y from the bottom, so y
        // = 84 is sent as 684. Both halves of the tap share one id and fall in the same frame.
        engine::Touch t { 7, { x, 768 - y } };
        eng->touchesBegan({ &t, 1 });
        eng->touchesEnded({ &t, 1 });
    }
};

TEST_F(EngineFixture, TimersFireOnTheirExactFrame)
{
    struct Case {
        double seconds;
        int frame;
    };
    for (Case c : { Case { 0.3, 18 }, Case { 1.0, 60 }, Case { 0.5, 30 }, Case { 1.0 / 60, 1 } }) {
        int firedAt = -1;
        // Frames are counted from here because the cases share one engine and its frame count
        // keeps growing.
        std::int64_t start = eng->frameCount();
        layer->scheduleOnce("once", c.seconds, [&] { firedAt = int(eng->frameCount() - start); });
        // Five frames more than needed, so a late timer is reported with the frame it fired on,
        // and a second firing would overwrite the first. Each case can reuse the key "once"
        // because the call before it has already run.
        eng->step(c.frame + 5);
        EXPECT_EQ(firedAt, c.frame) << c.seconds;
    }
    int ticks = 0;
    layer->schedule("tick", 1.0, [&] { ++ticks; });
    // 187 seconds are 11220 frames; a rounding error that built up over that run would show as a
    // tick too many or too few.
    eng->step(60 * 187);
    EXPECT_EQ(ticks, 187);
}

TEST_F(EngineFixture, SecondOneShotRequestWhilePendingAddsNothingAndKeepsTheFirstTime)
{
    int calls = 0;
    std::int64_t firedAt = 0;
    layer->scheduleOnce("clicked", 0.3, [&] { ++calls, firedAt = eng->frameCount(); });
    eng->step(10);
    // Adds 100 so that a wrongly accepted second request can't be mistaken for the first.
    layer->scheduleOnce("clicked", 0.3, [&] { calls += 100; });
    eng->step(30);
    EXPECT_EQ(calls, 1);
    // No frame runs in SetUp, so the plain frame count serves: 0.3 s is frame 18. Had the request
    // at frame 10 restarted the wait, the call would have come at frame 28.
    EXPECT_EQ(firedAt, 18);
    // Once it has run, a new request schedules again.
    layer->scheduleOnce("clicked", 0.3, [&] { ++calls; });
    eng->step(18);
    EXPECT_EQ(calls, 2);
}

TEST_F(EngineFixture, PauseFreezesTimersActionsButNotInput)
{
    auto* sprite = layer->addChild(engine::Sprite::create(*eng, "none.png"));
    // The scaling takes 30 frames: 15 run before the pause and 15 after it.
    sprite->runAction(engine::sequence(engine::scaleTo(0.5, 3.0f), engine::fadeOut(0)));
    int ticks = 0;
    layer->schedule("tick", 1.0, [&] { ++ticks; });
    eng->step(15);
    // Read from the sprite instead of computed, so the check holds whatever curve the scaling
    // follows.
    float halfway = sprite->scaleX();
    eng->pause();
    eng->step(600);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(sprite->scaleX(), halfway);
    tapAt(10, 10);
    EXPECT_EQ(layer->began, 1);
    eng->resume();
    eng->step(15);
    EXPECT_FLOAT_EQ(sprite->scaleX(), 3.0f);
    EXPECT_EQ(sprite->opacity(), 0); // the zero-length fade completes in the same frame
    eng->step(30);
    EXPECT_EQ(ticks, 1); // 15 + 45 running frames
}

TEST_F(EngineFixture, MenuItemsTakeTouchesBeforeTheLayer)
{
    int activated = 0;
    std::vector<std::unique_ptr<engine::MenuItem>> items;
    items.push_back(engine::MenuItem::create(*eng, "item.png", "item.png", "press", [&] { ++activated; }));
    items.back()->setPosition({ 100, 100 }); // a 32 x 32 placeholder: 84..116
    auto* menu = layer->addChild(engine::Menu::create(*eng, std::move(items)));
    // The item's position counts from its menu, so a menu at the origin leaves the item centred on
    // (100, 100) in the coordinates tapAt takes.
    menu->setPosition({ 0, 0 });

    tapAt(116, 84); // on the corner: edges count as inside
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(layer->began, 0);

    // Released away from the item: no activation, and the layer never sees that touch.
    engine::Touch t { 1, { 100, 768 - 100 } };
    // The touch begins on the item's centre, which ties it to the menu until it ends, wherever it
    // is released.
    eng->touchesBegan({ &t, 1 });
    t.view = { 500, 500 };
    eng->touchesEnded({ &t, 1 });
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(layer->ended, 0);

    tapAt(117, 100); // just outside
    EXPECT_EQ(layer->began, 1);

    menu->setScale(0); // a shrunk menu takes nothing
    tapAt(100, 100);
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(layer->began, 2);
}

TEST_F(EngineFixture, BoundingBoxFollowsPositionAnchorAndScaleWithEdgesInside)
{
    auto* s = layer->addChild(engine::Sprite::create(*eng, "box.png"));
    s->setPosition({ 200, 100 });
    s->setScaleX(2);
    s->setScaleY(0.5f);
    // The box is 32 x 32 about its centre before scaling. Twice the width gives 200 - 32 to 200 +
    // 32, half the height gives 100 - 8 to 100 + 8.
    engine::Rect b = s->boundingBox();
    EXPECT_FLOAT_EQ(b.x0, 168);
    EXPECT_FLOAT_EQ(b.x1, 232);
    EXPECT_FLOAT_EQ(b.y0, 92);
    EXPECT_FLOAT_EQ(b.y1, 108);
    for (engine::Vec2 p : { engine::Vec2 { 168, 92 }, engine::Vec2 { 232, 108 }, engine::Vec2 { 200, 100 } })
        EXPECT_TRUE(b.contains(p));
    EXPECT_FALSE(b.contains({ 232.01f, 100 }));
}

TEST_F(EngineFixture, SceneSwapHappensAtTheNextFrameAndTransitionsBlockInput)
{
    TestLayer* second = nullptr;
    eng->replaceScene(makeScene("Second", &second), engine::Transition::fade(1.0));
    EXPECT_EQ(eng->runningScene()->name(), "First"); // not inside the caller
    // The scene on its way out takes no more input, even before the swap.
    tapAt(10, 10);
    EXPECT_FALSE(eng->backKey());
    EXPECT_EQ(layer->began, 0);
    EXPECT_EQ(layer->backs, 0);
    // The first step makes the swap and starts the fade; the 60 steps further down are the fade's
    // full second.
    eng->step(1);
    EXPECT_EQ(eng->runningScene()->name(), "Second");
    EXPECT_TRUE(eng->inTransition());
    tapAt(10, 10);
    EXPECT_FALSE(eng->backKey());
    EXPECT_EQ(second->began, 0);
    eng->step(60);
    EXPECT_FALSE(eng->inTransition());
    tapAt(10, 10);
    EXPECT_EQ(second->began, 1);
    EXPECT_TRUE(eng->backKey());

    TestLayer* third = nullptr;
    eng->replaceScene(makeScene("Third", &third));
    eng->step(1);
    // Without a transition argument the swap is complete in a single frame, with no fade to block
    // input.
    EXPECT_FALSE(eng->inTransition());
    EXPECT_EQ(eng->runningScene()->name(), "Third");
}

// Once its replacement is asked for, a scene calls nothing more: not while the swap is pending,
// not during its fade-out. The scene asked for first is the one that comes; the incoming scene's
// own timers, set up while it waited, run as usual.
TEST_F(EngineFixture, ReplacedSceneCallsNothingMoreAndTheFirstRequestStands)
{
    std::vector<std::string> calls;
    // Makes a callback that records one label. It holds `calls` by reference, so the vector must
    // outlive every timer given such a callback.
    auto note = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    layer->scheduleOnce("due next frame", 1.0 / 60, note("first: one-shot"));
    layer->schedule("every frame", 1.0 / 60, note("first: repeat"));
    eng->step(1);
    // Drops what the first scene rightly called before any replacement was asked for; its repeat
    // is still scheduled and would show up below.
    calls.clear();

    TestLayer* second = nullptr;
    auto secondScene = makeScene("Second", &second);
    // Set while the scene is still waiting; it is due one frame later, which is the frame of the
    // swap.
    second->scheduleOnce("start-up", 1.0 / 60, note("second: start-up"));
    second->schedule("tick", 0.5, note("second: tick"));
    eng->replaceScene(std::move(secondScene), engine::Transition::fade(1.0));
    TestLayer* third = nullptr;
    // This request comes second and is dropped with its scene. `third` only fills makeScene's
    // parameter and must not be read afterwards.
    eng->replaceScene(makeScene("Third", &third));
    layer->scheduleOnce("after the request", 1.0 / 60, note("first: asked after the request"));

    eng->step(1);
    EXPECT_EQ(eng->runningScene()->name(), "Second");
    ASSERT_TRUE(eng->inTransition());
    EXPECT_EQ(calls, (std::vector<std::string> { "second: start-up" }));
    eng->step(60); // the whole fade-out of the first scene
    EXPECT_FALSE(eng->inTransition());
    // The second scene has now run 61 frames, so its half-second tick has come twice, at frames 30
    // and 60.
    EXPECT_EQ(calls, (std::vector<std::string> { "second: start-up", "second: tick", "second: tick" }));
    for (const auto& line : trace.lines())
        EXPECT_EQ(line.find("Third"), std::string::npos) << line;

    // A request made by a timer of the running scene stops that scene's later calls of the
    // same frame.
    calls.clear();
    // Both one-shots are due on the same frame and run in the order they were asked for, so
    // "leave" makes its request before "stay" gets its turn.
    second->scheduleOnce("leave", 1.0 / 60, [&] {
        calls.push_back("second: leave");
        eng->replaceScene(makeScene("Fourth", &third));
    });
    second->scheduleOnce("stay", 1.0 / 60, [&] {
        calls.push_back("second: stay");
        eng->replaceScene(makeScene("Fifth", &third));
    });
    // Long enough to reach the second scene's next tick, 29 frames from here, so its absence shows
    // that the repeat stopped too.
    eng->step(30);
    EXPECT_EQ(eng->runningScene()->name(), "Fourth");
    EXPECT_EQ(calls, (std::vector<std::string> { "second: leave" }));
}

// A call scheduled to run when leaving still runs once the replacement is asked for, in the
// same frame and during the fade-out, but it cannot replace the scene that comes; once the
// scene is released nothing of it runs.
TEST_F(EngineFixture, CallsThatRunWhenLeavingRunButReplaceNothing)
{
    std::vector<std::string> calls;
    const auto runs = engine::WhenLeaving::Runs;
    TestLayer* other = nullptr;
    // Needs no `runs` flag, since nothing has been asked for yet when it fires on frame 1. The
    // fade it starts covers about frames 2 to 61, which places the calls below: frame 30 is inside
    // it and frame 120 is past it.
    layer->scheduleOnce("leave", 1.0 / 60, [&] {
        calls.push_back("leave");
        eng->replaceScene(makeScene("Second", &other), engine::Transition::fade(1.0));
    });
    layer->scheduleOnce(
        "same frame", 1.0 / 60, [&] { calls.push_back("same frame"); }, runs);
    layer->scheduleOnce(
        "during the fade", 0.5,
        [&] {
            calls.push_back("during the fade");
            // Asks for a scene during the fade; the request must leave neither a pending scene nor
            // a trace line behind.
            eng->replaceScene(makeScene("Third", &other));
        },
        runs);
    // Due on the same frame as "during the fade" but without the flag, so only the flag can
    // explain why one runs and the other doesn't.
    layer->scheduleOnce("dropped", 0.5, [&] { calls.push_back("dropped"); });
    layer->scheduleOnce(
        "after the fade", 2.0, [&] { calls.push_back("after the fade"); }, runs);
    eng->step(180);
    EXPECT_EQ(calls, (std::vector<std::string> { "leave", "same frame", "during the fade" }));
    EXPECT_EQ(eng->runningScene()->name(), "Second");
    EXPECT_FALSE(eng->hasPendingScene());
    for (const auto& line : trace.lines())
        EXPECT_EQ(line.find("Third"), std::string::npos) << line;
}

TEST_F(EngineFixture, ChildrenDrawByZThenOrderOfAdding)
{
    auto* a = layer->addChild(engine::Sprite::create(*eng, "a.png"), 2);
    auto* b = layer->addChild(engine::Sprite::create(*eng, "b.png"));
    auto* c = layer->addChild(engine::Sprite::create(*eng, "c.png"));
    auto* d = layer->addChild(engine::Sprite::create(*eng, "d.png"), 2);
    std::vector<engine::Node*> order;
    for (auto& child : layer->children())
        order.push_back(child.get());
    // The sprites at the default z come first, b then c; a and d share z = 2 and keep their order
    // of adding, although a was added before all the others.
    EXPECT_EQ(order, (std::vector<engine::Node*> { b, c, a, d }));
}

TEST_F(EngineFixture, MissingImageLogsOnceAndGivesAPlaceholder)
{
    auto* s1 = layer->addChild(engine::Sprite::create(*eng, "nowhere.png"));
    // Asks for the same missing file again, which must be answered without a second log line.
    layer->addChild(engine::Sprite::create(*eng, "nowhere.png"));
    int logs = 0;
    for (auto& line : trace.lines())
        logs += line.find("log missing asset: nowhere.png") != std::string::npos;
    EXPECT_EQ(logs, 1);
    EXPECT_EQ(s1->contentSize(), (engine::Size { 32, 32 }));
}

TEST_F(EngineFixture, TextureSwapKeepsPositionAndScale)
{
    auto* s = layer->addChild(engine::Sprite::create(*eng, "one.png"));
    s->setPosition({ 5, 6 });
    s->setScale(1.5f);
    s->setTexture("two.png");
    EXPECT_EQ(s->describe(), "two.png");
    EXPECT_EQ(s->position(), (engine::Vec2 { 5, 6 }));
    EXPECT_FLOAT_EQ(s->scaleX(), 1.5f);
}

TEST_F(EngineFixture, NodeDestroyedWithPendingTimersAndActionsIsForgotten)
{
    int calls = 0;
    TestLayer* next = nullptr;
    layer->scheduleOnce("later", 0.5, [&] { ++calls; });
    layer->runAction(engine::moveTo(1.0, { 10, 10 }));
    // The swap on the next frame destroys the layer while its timer (frame 30) and its move (60
    // frames) are unfinished; 120 frames pass both, so an engine still holding the node would call
    // into it.
    eng->replaceScene(makeScene("Next", &next));
    eng->step(120);
    EXPECT_EQ(calls, 0);
}

}

namespace {

TEST_F(EngineFixture, DrawableChildrenSkipWhatCannotShowAndFollowChanges)
{
    auto* shown = layer->addChild(engine::Sprite::create(*eng, "a.png"));
    auto* shrunk = layer->addChild(engine::Sprite::create(*eng, "b.png"));
    auto* faded = layer->addChild(engine::Sprite::create(*eng, "c.png"));
    shrunk->setScale(0);
    faded->runAction(engine::fadeOut(0));
    // The zero-length fade takes effect only when a frame runs, whereas the setters below show in
    // the list at once.
    eng->step(1);
    EXPECT_EQ(layer->drawableChildren(), (std::vector<engine::Node*> { shown }));
    shrunk->setScale(1);
    EXPECT_EQ(layer->drawableChildren(), (std::vector<engine::Node*> { shown, shrunk }));
    shown->setVisible(engine::Switch::Off);
    EXPECT_EQ(layer->drawableChildren(), (std::vector<engine::Node*> { shrunk }));
}

TEST_F(EngineFixture, TexturesNoSceneUsesAreReleasedAfterASwap)
{
    if (!std::ifstream(std::string(LETTERHUNT_TEST_ASSETS) + "/A.png"))
        GTEST_SKIP() << "the asset pack has not been generated";
    eng->textures().setRoot(LETTERHUNT_TEST_ASSETS);
    layer->addChild(engine::Sprite::create(*eng, "A.png"));
    layer->addChild(engine::Sprite::create(*eng, "nowhere.png"));
    // Holds a texture that no node uses, to show that a reference outside the scenes also keeps
    // it.
    auto held = eng->textures().load("B.png");
    TestLayer* next = nullptr;
    eng->replaceScene(makeScene("Next", &next));
    eng->step(1);
    // A.png went with its scene; the placeholder stays, so a missing file is reported once.
    EXPECT_EQ(eng->textures().size(), 2u);
    held.reset();
    eng->replaceScene(makeScene("Again", &next));
    eng->step(1);
    // Only the placeholder is left: B.png lost its last holder before this swap.
    EXPECT_EQ(eng->textures().size(), 1u);
}

}

namespace {

// What the list must hold: the children that can draw, in drawing order (sprites always have
// something to draw of their own).
std::vector<engine::Node*> drawableByWalk(const engine::Node& node)
{
    std::vector<engine::Node*> out;
    for (auto& child : node.children()) {
        // Looks at direct children only and reads their state afresh, so the comparison doesn't
        // rest on anything drawableChildren remembers. A zero on either axis is enough to hide a
        // sprite.
        if (child->isVisible() && child->scaleX() != 0 && child->scaleY() != 0 && child->opacity() != 0)
            out.push_back(child.get());
    }
    return out;
}

TEST_F(EngineFixture, DrawableChildrenFollowEveryAddAndChangeInDrawingOrder)
{
    std::vector<engine::Sprite*> sprites;
    auto addAt = [&](int z) { sprites.push_back(layer->addChild(engine::Sprite::create(*eng, "s.png"), z)); };
    // Indexes into `sprites` follow the order of adding, not of drawing, so a step may only name a
    // sprite an earlier step has added. After step 7 the drawing order is 1, 0, 2, 4, 3, and the
    // list must hold 1, 0, 4, 3 because sprite 2 has no width.
    const std::function<void()> steps[] = {
        [&] { addAt(0); },
        [&] { addAt(-1); },
        [&] { addAt(0); },
        [&] { sprites[0]->setVisible(engine::Switch::Off); },
        [&] { addAt(2); },
        [&] { sprites[2]->setScaleX(0); },
        [&] { sprites[0]->setVisible(engine::Switch::On); },
        [&] { addAt(0); },
        [&] { sprites[1]->setOpacity(0); },
        [&] { sprites[2]->setScaleX(1); },
        [&] { sprites[4]->setScaleY(0); },
        [&] { sprites[1]->setOpacity(7); },
        [&] { addAt(-1); },
        [&] { sprites[3]->setVisible(engine::Switch::Off); },
    };
    // The list must also be right before there is any child.
    EXPECT_EQ(layer->drawableChildren(), drawableByWalk(*layer));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("after step " + std::to_string(i));
        steps[i]();
        EXPECT_EQ(layer->drawableChildren(), drawableByWalk(*layer));
    }
}

}
