// The monkey's invariants on a game played in process: a long level must not look like a fault.
#include "driver/monkey_checks.h"
#include "game_fixture.h"
#include <gtest/gtest.h>

namespace {

// The level clock reads minutes and seconds for the first hour and leads with the hours from
// then on; the check reads it the same way on either side of each step.
TEST(MonkeyChecks, ClockIsReadAcrossTheHours)
{
    gametest::Game game;
    game.enterLevel(2);
    driver::monkey::Checker checker;
    struct Step {
        double wait;
        const char* shown;
    };
    // The clock was built 1.2 s ago, during the fade, and reads 00:01; it ticks 0.8 s from now.
    const Step steps[] {
        { 3598.5, "59:59" },
        { 1, "1:00:00" },
        { 3599, "1:59:59" },
        { 1, "2:00:00" },
        { 8 * 3600 + 61, "10:01:01" },
    };
    for (const Step& step : steps) {
        const std::int64_t before = game.host.engine().frameCount();
        game.host.wait(step.wait);
        checker.framesStepped(
            game.host.engine().frameCount() - before, false, game.host.engine().runningScene());
        ASSERT_TRUE(gametest::contains(game.state(), std::string(" clock=") + step.shown + " "))
            << game.state();
        EXPECT_EQ(checker.check(game.host.engine()), "") << step.shown;
    }
}

}
