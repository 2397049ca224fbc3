// The particle pool on its own: particles dying in any order leave the survivors' state intact.
#include "engine/particles/pool.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every particle flies straight out at 60 points a second in its own direction, and its look
// changes at a fixed rate, so how far it has flown says how old it is and what it must look like.
ParticleSettings straightOut()
{
    ParticleSettings s;
    s.maxParticles = 30;
    s.duration = -1;
    s.lifespan = { 0.5f, 0 }; // 60 new particles a second
    s.angle = { 0, 180 };
    s.speed = { 60, 0 };
    s.startSize = { 10, 0 };
    s.finishSize = { 40, 0 };
    s.rotationEnd = { 90, 0 };
    s.startColor = { { 1, 0, 0, 1 }, {} };
    s.finishColor = { { 0, 0, 1, 0 }, {} };
    return s;
}

void expectEveryLookMatchesItsAge(const ParticlePool& pool)
{
    constexpr float tolerance = 1e-3f;
    for (ParticleLook p : pool.particles()) {
        float age = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y) / 60;
        EXPECT_GT(age, 0);
        EXPECT_LE(age, 0.5f + tolerance);
        EXPECT_NEAR(p.size, 10 + 60 * age, 60 * tolerance);
        EXPECT_NEAR(p.rotation, 180 * age, 180 * tolerance);
        EXPECT_NEAR(p.color.r, 1 - 2 * age, 2 * tolerance);
        EXPECT_EQ(p.color.g, 0);
        EXPECT_NEAR(p.color.b, 2 * age, 2 * tolerance);
        EXPECT_NEAR(p.color.a, 1 - 2 * age, 2 * tolerance);
    }
}

TEST(ParticlePool, TheParticleTakingADeadOnesPlaceKeepsItsOwnState)
{
    ParticlePool pool(straightOut());
    Random random(3);
    // A full pool in steady state: one particle born and one dying each frame.
    for (int frame = 0; frame < 100; ++frame)
        pool.advance(1.0 / 60, random);
    EXPECT_GE(pool.particles().size(), 29u);
    expectEveryLookMatchesItsAge(pool);

    // A long step kills the older half at once, the pool's last particles among them, and the
    // new ones fly a quarter of a second in their first step.
    pool.advance(0.25, random);
    std::size_t young = 0;
    for (ParticleLook p : pool.particles())
        young += std::hypot(p.position.x, p.position.y) < 60 * 0.25f + 0.1f ? 1 : 0;
    EXPECT_EQ(young, pool.emittedLastStep());
    EXPECT_GT(pool.particles().size(), young);
    expectEveryLookMatchesItsAge(pool);
    for (int frame = 0; frame < 20; ++frame) {
        pool.advance(1.0 / 60, random);
        expectEveryLookMatchesItsAge(pool);
    }
}

}
