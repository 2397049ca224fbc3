// What the engine tells a back end that draws only when the picture may have changed: how many
// frames stay still, and a count that moves whenever something may have changed.
#include "driver/trace.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include <gtest/gtest.h>

namespace {

class StillLayer : public engine::Layer {
public:
    using engine::Layer::Layer;
    std::string_view className() const override { return "StillLayer"; }
};

struct ChangesFixture : ::testing::Test {
    driver::Trace trace;
    std::unique_ptr<engine::Engine> eng;
    engine::Layer* layer = nullptr;

    void SetUp() override
    {
        eng = std::make_unique<engine::Engine>(trace.services());
        eng->attachView({ 1024, 768 });
        auto scene = engine::Scene::create(*eng);
        auto l = std::make_unique<StillLayer>(*eng);
        l->initLayer();
        layer = scene->addChild(std::move(l));
        eng->runWithScene(std::move(scene));
        eng->step(1);
    }
    // Steps `frames` frames; whether the change count moved.
    bool changedOver(int frames)
    {
        std::uint64_t before = eng->changeCount();
        eng->step(frames);
        return eng->changeCount() != before;
    }
};

TEST_F(ChangesFixture, NothingScheduledStaysStillUntilAnInput)
{
    EXPECT_EQ(eng->framesUntilChange(), -1);
    EXPECT_FALSE(changedOver(600));
    std::uint64_t before = eng->changeCount();
    engine::Touch t { 1, { 10, 10 } };
    eng->touchesBegan({ &t, 1 });
    EXPECT_NE(eng->changeCount(), before);
}

TEST_F(ChangesFixture, ATimerIsStillUntilItsFrameAndChangesThen)
{
    int ticks = 0;
    layer->schedule("clock", 1.0, [&] { ++ticks; });
    EXPECT_EQ(eng->framesUntilChange(), 60);
    EXPECT_FALSE(changedOver(59));
    EXPECT_EQ(eng->framesUntilChange(), 1);
    EXPECT_TRUE(changedOver(1));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(eng->framesUntilChange(), 60);
    // Paused, the timer stands still and so does the picture; resuming is a change.
    eng->pause();
    EXPECT_EQ(eng->framesUntilChange(), -1);
    EXPECT_FALSE(changedOver(300));
    std::uint64_t before = eng->changeCount();
    eng->resume();
    EXPECT_NE(eng->changeCount(), before);
    EXPECT_EQ(eng->framesUntilChange(), 60);
}

TEST_F(ChangesFixture, AnActionMovesEveryFrameFromItsStartToItsEnd)
{
    auto* sprite = layer->addChild(engine::Sprite::create(*eng, "none.png"));
    sprite->runAction(engine::scaleTo(0.5, 2.0f));
    // Started, not yet run: the next frame already moves.
    EXPECT_EQ(eng->framesUntilChange(), 0);
    for (int frame = 0; frame < 30; ++frame)
        EXPECT_TRUE(changedOver(1)) << frame;
    EXPECT_EQ(eng->framesUntilChange(), -1);
    EXPECT_FALSE(changedOver(60));
}

TEST_F(ChangesFixture, AFadeBetweenScenesMovesUntilItEnds)
{
    eng->replaceScene(engine::Scene::create(*eng), engine::Transition::fade(0.5));
    EXPECT_EQ(eng->framesUntilChange(), 0);
    EXPECT_TRUE(changedOver(1));
    while (eng->inTransition())
        EXPECT_TRUE(changedOver(1));
    EXPECT_EQ(eng->framesUntilChange(), -1);
    EXPECT_FALSE(changedOver(60));
}

}
