// Engines share nothing: each runs its own scene, timers, texture cache and log.
#include "driver/trace.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Engines share nothing: two at once each run their own scene, timers, texture cache and log,
// and one can go while the other plays on.
TEST(TwoEngines, EachRunsItsOwnSceneTimersTexturesAndLog)
{
    driver::Trace firstLog;
    driver::Trace secondLog;
    auto first = std::make_unique<engine::Engine>(firstLog.services());
    engine::Engine second(secondLog.services());
    int firstTicks = 0;
    int secondTicks = 0;
    auto start = [](engine::Engine& e, const char* image, int& ticks) {
        e.attachView({ 1024, 768 });
        auto scene = engine::Scene::create(e);
        scene->addChild(engine::Sprite::create(e, image));
        scene->schedule("tick", 1.0 / 60, [&ticks] { ++ticks; });
        e.runWithScene(std::move(scene));
    };
    start(*first, "first.png", firstTicks);
    start(second, "second.png", secondTicks);

    first->step(3);
    EXPECT_EQ(firstTicks, 3);
    EXPECT_EQ(secondTicks, 0);
    EXPECT_EQ(first->textures().size(), 1u);
    EXPECT_EQ(second.textures().size(), 1u);
    auto logged = [](const driver::Trace& trace, const std::string& text) {
        const auto& lines = trace.lines();
        return std::any_of(lines.begin(), lines.end(),
            [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(logged(firstLog, "missing asset: first.png"));
    EXPECT_FALSE(logged(firstLog, "second.png"));
    EXPECT_TRUE(logged(secondLog, "missing asset: second.png"));

    // The first engine's nodes and timers go with it; the second's are untouched.
    first.reset();
    second.step(2);
    EXPECT_EQ(secondTicks, 2);
    ASSERT_NE(second.runningScene(), nullptr);
    EXPECT_TRUE(second.runningScene()->isScheduled("tick"));
}

}
