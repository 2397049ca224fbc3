// Particle systems in a running engine: hand-worked motion in both modes, looks over a life,
// the emitter's duration, pause, finishing, textures and what bad definitions give.
#include "engine/engine.h"
#include "engine/particle_system.h"
#include "engine/particles/definition.h"
#include "engine/particles/pool.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"
#include "particles_support.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace particles_test;

namespace {

// Runs particle systems inside a real engine, one fixed frame of a sixtieth of a second at a time,
// and compares what they show with values worked out by hand. Most tests write a definition into a
// temporary folder, create a system from it, add it to the running scene, step the engine and read
// the particles back. The same route covers finishing, pausing, destruction, unusable files and
// the choice of texture. One test leaves the engine out and feeds a parsed definition straight to
// a pool to count what it emits. The tolerance allows for float rounding that builds up over the
// steps.
constexpr float tolerance = 2e-3f;

// A macro rather than a function, so that a failure is reported at the line of the test. It
// evaluates the first argument twice, so that must have no side effects.
#define EXPECT_NEAR_VEC(actual, ex, ey)                                                                      \
    do {                                                                                                     \
        EXPECT_NEAR((actual).x, (ex), tolerance);                                                            \
        EXPECT_NEAR((actual).y, (ey), tolerance);                                                            \
    } while (0)

// Members are destroyed in reverse order, so the engine goes first, while the log it points to and
// the asset folder still exist.
struct ParticleSystemTest : testing::Test {
    TempAssets assets;
    RecordingLog log;
    Engine eng { Services { &log } };
    Scene* scene = nullptr;

    void SetUp() override
    {
        eng.attachView({ 1024, 768 });
        eng.textures().setRoot(assets.root());
        eng.runWithScene(Scene::create(eng));
        // The new scene was handed over to the engine, so the pointer is fetched back from there.
        // The fixture does not own it.
        scene = eng.runningScene();
    }
    // The file has to be written before create, which loads it by its name under the texture root.
    ParticleSystem* add(const std::string& name, const std::string& body)
    {
        assets.write(name, plist(body));
        ParticleSystem* p = scene->addChild(ParticleSystem::create(eng, name), 2);
        // The expected positions in the motion tests contain nothing of this offset, so they also
        // show that particle positions are relative to the node.
        p->setPosition({ 300, 200 });
        return p;
    }
};

// One particle a frame (60 a second), each living one second, no variance anywhere.
const std::string steady = real("maxParticles", 60) + real("particleLifespan", 1) + real("duration", -1);

// One hand-worked case. The body is appended to the steady definition, and frames must stay below
// 60, the life of a particle, or the oldest would be gone when it is checked.
struct Motion {
    const char* what;
    std::string body;
    int frames;
    Vec2 oldest; // emitted in the first frame and moved in every one since
    Vec2 newest; // emitted and moved once in the last frame
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of the structure.
void PrintTo(const Motion& m, std::ostream* os)
{
    *os << m.what;
}

class ParticleMotion : public ParticleSystemTest, public testing::WithParamInterface<Motion> { };

TEST_P(ParticleMotion, MatchesTheHandWorkedPath)
{
    const Motion& m = GetParam();
    ParticleSystem* p = add("motion.plist", steady + m.body);
    eng.step(m.frames);
    // One particle a frame and none dead yet gives exactly as many particles as frames. The check
    // is an ASSERT because front and back below need a pool that is not empty.
    ASSERT_EQ(p->particles().size(), std::size_t(m.frames));
    // While nothing has died the particles stand in order of birth, so front is the oldest and
    // back the newest.
    EXPECT_NEAR_VEC(p->particles().front().position, m.oldest.x, m.oldest.y);
    EXPECT_NEAR_VEC(p->particles().back().position, m.newest.x, m.newest.y);
    EXPECT_TRUE(p->isRunning());
}

// Gravity mode, dt = 1/60: v += a dt, then x += v dt. Radius mode: the angle turns by
// rotatePerSecond and the radius runs from maxRadius to minRadius over the life.
INSTANTIATE_TEST_SUITE_P(ParticleModes, ParticleMotion,
    testing::Values(
        // x = 60 dt n; y = -120 dt^2 n (n + 1) / 2 = -n (n + 1) / 60.
        Motion { "gravity", real("speed", 60) + real("gravityy", -120), 10, { 10, -110.0f / 60 },
            { 1, -2.0f / 60 } },
        Motion { "angle", real("speed", 60) + real("angle", 90), 10, { 0, 10 }, { 0, 1 } },
        // Radial: v grows by 2 from the second frame on (at the origin there is no direction):
        // x = n + n (n - 1) / 60.
        Motion { "radial", real("speed", 60) + real("radialAcceleration", 120), 10, { 11.5f, 0 }, { 1, 0 } },
        // Tangential: a quarter turn from the outward direction, so +y when moving along +x.
        Motion { "tangential", real("speed", 60) + real("tangentialAcceleration", 120), 2, { 2, 1.0f / 30 },
            { 1, 0 } },
        // 30 frames: 45 degrees on, radius 100 - 50 = 50. The newest: 1.5 degrees, radius 98.33.
        Motion { "radius", integer("emitterType", 1) + real("maxRadius", 100) + real("rotatePerSecond", 90),
            30, { 35.3553f, 35.3553f }, { 98.3000f, 2.5740f } },
        // The centre is the emitter, whatever the node's position; an outward spiral works too.
        Motion { "radius outwards", integer("emitterType", 1) + real("minRadius", 60) + real("angle", 180),
            30, { -30, 0 }, { -1, 0 } }),
    [](const testing::TestParamInfo<Motion>& info) {
        // GoogleTest allows only letters, digits and underscores in a test name, so "radius
        // outwards" becomes "radiusoutwards". The names must still differ from each other
        // afterwards.
        std::string n = info.param.what;
        std::erase(n, ' ');
        return n;
    });

TEST_F(ParticleSystemTest, LookChangesLinearlyOverTheLife)
{
    // Green is left out at both ends, as are the red, blue and alpha values that should be 0, so
    // the checks also cover absent keys being read as 0.
    std::string looks = real("startParticleSize", 10) + real("finishParticleSize", 30)
        + real("rotationEnd", 90) + real("startColorRed", 1) + real("startColorAlpha", 1)
        + real("finishColorBlue", 1) + integer("blendFuncSource", 1) + integer("blendFuncDestination", 1);
    ParticleSystem* p = add("look.plist", steady + looks);
    // A finish size of -1 stands for "same as the start". Taken as a number it would give 12 - 13
    // / 4 = 8.75 at a quarter of the life, not the 12 checked below.
    ParticleSystem* same
        = add("same.plist", steady + real("startParticleSize", 12) + real("finishParticleSize", -1));
    eng.step(15);
    // The oldest is a quarter through its life.
    const ParticleLook& oldest = p->particles().front();
    // 15 of 60 frames is a quarter: the size is 10 + 20 / 4 = 15, the rotation 90 / 4 = 22.5, red
    // and alpha have fallen from 1 to 0.75, and blue has risen from 0 to 0.25.
    EXPECT_NEAR(oldest.size, 15, tolerance);
    EXPECT_NEAR(oldest.rotation, 22.5f, tolerance);
    EXPECT_NEAR(oldest.color.r, 0.75f, tolerance);
    EXPECT_NEAR(oldest.color.g, 0, tolerance);
    EXPECT_NEAR(oldest.color.b, 0.25f, tolerance);
    EXPECT_NEAR(oldest.color.a, 0.75f, tolerance);
    EXPECT_EQ(p->blendSource(), BlendFactor::One);
    EXPECT_EQ(p->blendDestination(), BlendFactor::One);
    EXPECT_NEAR(same->particles().front().size, 12, tolerance);
}

TEST_F(ParticleSystemTest, EmitterStopsAfterItsDurationAndTheSystemFinishes)
{
    // 14.5 frames of emission: 14 particles, the half frame owes only half of one.
    ParticleSystem* p = add(
        "burst.plist", real("maxParticles", 60) + real("particleLifespan", 1) + real("duration", 14.5 / 60));
    EXPECT_EQ(eng.ticking().count(), 1u);
    eng.step(15);
    EXPECT_EQ(p->particles().size(), 14u);
    // At frame 40 the oldest particle is still within its 60 frames, so an unchanged count means
    // that nothing was born and nothing died.
    eng.step(25);
    EXPECT_EQ(p->particles().size(), 14u);
    // Stopping the emitter and finishing the system are separate steps: the system keeps running
    // until its last particle is gone.
    EXPECT_EQ(p->emitter(), EmitterState::Stopped);
    EXPECT_TRUE(p->isRunning());

    // The last one was born in frame 14 and lives 60 frames.
    eng.step(35);
    // 15 + 25 + 35 = 75 frames have passed, just beyond frame 74, when the last particle's life
    // ends.
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->isRunning());
    EXPECT_EQ(eng.ticking().count(), 0u);
    // A finished system leaves the ticking list but stays a child of its scene; it does not remove
    // itself.
    EXPECT_EQ(p->parent(), scene);
    // Further frames must not start the emitter again.
    eng.step(5);
    EXPECT_FALSE(p->isRunning());
}

TEST_F(ParticleSystemTest, PauseFreezesEmissionAndMotion)
{
    ParticleSystem* p = add("paused.plist", steady + real("speed", 60) + real("gravityy", -30));
    eng.step(10);
    Vec2 before = p->particles().front().position;
    eng.pause();
    // 120 frames are twice a particle's life, so if time leaked through the pause the first ten
    // would have died and been replaced.
    eng.step(120);
    ASSERT_EQ(p->particles().size(), 10u);
    // Compared exactly, without a tolerance, because no arithmetic at all may have touched the
    // position.
    EXPECT_EQ(p->particles().front().position, before);
    EXPECT_TRUE(p->isRunning());
    eng.resume();
    eng.step(1);
    // Just one new particle after resuming: the paused time is not made up for by a burst.
    EXPECT_EQ(p->particles().size(), 11u);
    EXPECT_GT(p->particles().front().position.x, before.x);
}

TEST_F(ParticleSystemTest, DestroyedSystemLeavesTheTickingList)
{
    {
        // This file is not written, so the system has nothing to run and does not join the ticking
        // list. That is why the count below is 1 with two systems alive.
        auto orphan = ParticleSystem::create(eng, "orphan.plist");
        assets.write("alive.plist", plist(steady));
        auto alive = ParticleSystem::create(eng, "alive.plist");
        // Neither system was added to a scene, so creating one with a usable definition is enough
        // to make it tick.
        EXPECT_EQ(eng.ticking().count(), 1u);
    }
    // Both systems died at the end of the block and must have taken themselves off the list, or
    // the steps below would reach a destroyed object.
    EXPECT_EQ(eng.ticking().count(), 0u);
    eng.step(2);
}

TEST_F(ParticleSystemTest, MissingOrBrokenDefinitionGivesAHarmlessSystem)
{
    struct Case {
        const char* file;
        std::string text; // empty: not written at all
        const char* logged;
    };
    // Each case gives the start of the message expected when the file is first used. An empty one,
    // as for the well-formed definition without particles, leaves the first load's log unchecked.
    for (const Case& c : { Case { "nowhere.plist", "", "missing asset: nowhere.plist" },
             Case { "../outside.plist", "", "missing asset: ../outside.plist" },
             Case { "bad.plist", "<plist><dict>", "bad.plist: malformed XML" },
             Case { "root.plist", "<array/>", "root.plist: the root element is <array>" },
             Case { "empty.plist", plist(real("duration", -1)), "" } }) {
        // Cleared for each case, so the count of exactly one line below belongs to this file
        // alone.
        log.lines.clear();
        if (!c.text.empty())
            assets.write(c.file, c.text);
        ParticleSystem* p = scene->addChild(ParticleSystem::create(eng, c.file), 2);
        if (*c.logged) {
            ASSERT_EQ(log.lines.size(), 1u) << c.file;
            // rfind with position 0 tests only for a prefix, so details after it, such as a place
            // in the XML, are free to vary.
            EXPECT_EQ(log.lines[0].rfind(c.logged, 0), 0u) << log.lines[0];
        }
        // A second system of the same file is harmless too and says nothing new.
        std::size_t logged = log.lines.size();
        // The same name is loaded again on purpose: a scene that uses a broken effect many times
        // should report it once.
        EXPECT_FALSE(scene->addChild(ParticleSystem::create(eng, c.file), 2)->isRunning());
        EXPECT_EQ(log.lines.size(), logged) << c.file;
        EXPECT_FALSE(p->isRunning()) << c.file;
        EXPECT_EQ(p->describe(), c.file);
        // The systems of earlier cases are still in the scene, so a count of 0 covers those as
        // well.
        EXPECT_EQ(eng.ticking().count(), 0u) << c.file;
        eng.step(3);
        EXPECT_TRUE(p->particles().empty());
    }
}

TEST_F(ParticleSystemTest, CorrectedValuesAreLoggedAndTheEffectStillRuns)
{
    // The steady part already sets maxParticles to 60, so the key appears twice. The limit of
    // 10000 checked below shows that the later value, 99999, is the one used and then cut.
    ParticleSystem* p
        = add("odd.plist", steady + "<key>speed</key><real>nan</real>\n" + real("maxParticles", 99999));
    EXPECT_TRUE(log.has("odd.plist: speed is not finite"));
    EXPECT_TRUE(log.has("odd.plist: maxParticles is more than 10000"));
    EXPECT_EQ(p->settings().maxParticles, 10000);
    // A corrected value does not make the definition unusable; the other settings still drive the
    // effect.
    EXPECT_TRUE(p->isRunning());
}

TEST_F(ParticleSystemTest, TextureComesFromTheFileOrTheDefinitionOrTheDefault)
{
    auto png = tinyPng(8, 4);
    auto embedded = text("textureImageData", base64(gzip(tinyPng(2, 6))));
    assets.write("fx/spark.png", png);
    assets.write("fx/broken.png", std::string_view("not a picture"));

    // The file name is resolved against the folder of the definition, so "spark.png" in
    // "fx/file.plist" means "fx/spark.png".
    ParticleSystem* file = add("fx/file.plist", steady + text("textureFileName", "spark.png") + embedded);
    ASSERT_TRUE(file->texture());
    EXPECT_EQ(file->texture()->name, "fx/spark.png");
    EXPECT_FALSE(file->texture()->placeholder);
    // Once the named file has loaded, the embedded copy is not kept, although the definition
    // contains both.
    EXPECT_TRUE(file->embeddedPng().empty());

    // The named file exists but is not a picture, so the embedded one takes its place. Its 2 by 6
    // size, unlike the 8 by 4 of the spark, shows which was used.
    ParticleSystem* inside
        = add("fx/inside.plist", steady + text("textureFileName", "broken.png") + embedded);
    ASSERT_TRUE(inside->texture());
    // An embedded picture has no file of its own, so its name is built from that of the
    // definition.
    EXPECT_EQ(inside->texture()->name, "fx/inside.plist#texture");
    EXPECT_EQ(inside->texture()->size, (Size { 2, 6 }));
    EXPECT_FALSE(inside->embeddedPng().empty());
    // A fallback that worked is not worth a message. This must be checked before the next two
    // cases, which do log. The front of the list is read only if the check fails, when it is not
    // empty.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();

    // '!' lies outside the base64 alphabet. With no file named either, the system is left without
    // a texture but still runs.
    ParticleSystem* damaged = add("fx/damaged.plist", steady + text("textureImageData", "H4sI!!"));
    EXPECT_FALSE(damaged->texture());
    EXPECT_TRUE(log.has("fx/damaged.plist: embedded texture: base64"));
    EXPECT_TRUE(damaged->isRunning());

    ParticleSystem* missing = add("fx/missing.plist", steady + text("textureFileName", "gone.png"));
    ASSERT_TRUE(missing->texture());
    // A named file that is missing gives a placeholder, unlike damaged embedded data, which gives
    // no texture at all.
    EXPECT_TRUE(missing->texture()->placeholder);
    EXPECT_TRUE(log.has("missing asset: fx/gone.png"));
}

// A whole effect with every variance in play, run in a fresh engine with a given seed.
std::vector<ParticleLook> runWithVariance(std::uint64_t seed, int frames, std::size_t& largest)
{
    TempAssets assets;
    RecordingLog log;
    // The log is declared before the engine that points to it. The seed goes to the engine, which
    // makes the whole run repeatable.
    Engine eng(Services { &log }, seed);
    eng.textures().setRoot(assets.root());
    eng.runWithScene(Scene::create(eng));
    // 8 particles over 0.1 s make 80 a second, with lives from 0.01 to 0.19 s. The variances are
    // wide enough to push sizes and colours out of range: a start size of 4 give or take 8 reaches
    // down to -4.
    assets.write("wild.plist",
        plist(real("maxParticles", 8) + real("particleLifespan", 0.1) + real("particleLifespanVariance", 0.09)
            + real("angleVariance", 180) + real("speed", 50) + real("speedVariance", 40)
            + real("sourcePositionVariancex", 5) + real("startParticleSize", 4)
            + real("startParticleSizeVariance", 8) + real("finishParticleSizeVariance", 8)
            + real("startColorVarianceRed", 1) + real("finishColorGreen", 1)
            + real("finishColorVarianceAlpha", 1) + real("radialAccelVariance", 30) + real("duration", -1)));
    ParticleSystem* p = eng.runningScene()->addChild(ParticleSystem::create(eng, "wild.plist"), 2);
    largest = 0;
    // Stepping one frame at a time samples the pool after each, as the final count alone could
    // miss the peak.
    for (int i = 0; i < frames; ++i) {
        eng.step();
        largest = std::max(largest, p->particles().size());
    }
    // The looks are copied out because the engine, and the system with it, ends with this
    // function.
    return { p->particles().begin(), p->particles().end() };
}

bool sameLooks(const std::vector<ParticleLook>& a, const std::vector<ParticleLook>& b)
{
    // With both end iterators given, lists of different lengths compare unequal instead of being
    // read past the end.
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](const ParticleLook& x, const ParticleLook& y) {
            // Exact float comparison is intended: the same seed must repeat the same arithmetic,
            // not just come close.
            return x.position == y.position && x.size == y.size && x.rotation == y.rotation
                && x.color == y.color;
        });
}

TEST(ParticleVariance, StaysInsideThePoolAndRangesAndRepeatsForASeed)
{
    std::size_t largest = 0;
    auto first = runWithVariance(7, 300, largest);
    EXPECT_EQ(largest, 8u); // lifespans up to 0.19 s at 80 a second fill the pool of 8
    for (const ParticleLook& l : first) {
        // Sizes and colours drawn beyond their range have to be held at its edge; a red of 0 with
        // a variance of 1, for example, can be drawn as -0.7.
        EXPECT_GE(l.size, 0);
        for (float c : { l.color.r, l.color.g, l.color.b, l.color.a }) {
            EXPECT_GE(c, 0);
            EXPECT_LE(c, 1);
        }
    }
    std::size_t again = 0;
    EXPECT_TRUE(sameLooks(first, runWithVariance(7, 300, again)));
    // Another seed must give another result, which shows that the seed really reaches the
    // particles and the match above is not trivial.
    EXPECT_FALSE(sameLooks(first, runWithVariance(8, 300, again)));
}

}

#ifdef LETTERHUNT_TEST_ASSETS
// The effects the game ships load cleanly, draw with a real texture and end by themselves.
TEST(ParticleShippedEffects, LoadRunAndFinish)
{
    for (const char* name : { "Right_click.plist", "hideen_obj_hint_partical.plist" }) {
        SCOPED_TRACE(name);
        // The skip returns from the whole test, so one absent file also leaves the names after it
        // unchecked.
        if (!std::filesystem::exists(std::filesystem::path(LETTERHUNT_TEST_ASSETS) / name))
            GTEST_SKIP() << "the asset pack has not been generated";
        RecordingLog log;
        Engine eng(Services { &log });
        eng.textures().setRoot(LETTERHUNT_TEST_ASSETS);
        eng.runWithScene(Scene::create(eng));
        ParticleSystem* p = eng.runningScene()->addChild(ParticleSystem::create(eng, name), 2);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        ASSERT_TRUE(p->texture());
        EXPECT_FALSE(p->texture()->placeholder);
        EXPECT_TRUE(p->isRunning());
        std::size_t largest = 0;
        int frames = 0;
        // The limit of 600 frames is 10 s, so an effect that does not end fails the check below
        // instead of hanging the test.
        for (; frames < 600 && p->isRunning(); ++frames) {
            eng.step();
            largest = std::max(largest, p->particles().size());
        }
        EXPECT_FALSE(p->isRunning()) << "still running after 10 s";
        // An effect that ended without showing a particle would pass the other checks.
        EXPECT_GT(largest, 0u);
        EXPECT_LE(largest, std::size_t(p->settings().maxParticles));
    }
}
#endif

namespace {

// Definitions that would make a live system emit its whole pool every frame, for ever.
struct Flood {
    const char* what;
    std::string body;
    const char* problem; // what the one message about the correction says
};

TEST(ParticleEmission, AHostileDefinitionEmitsWhatAFrameCanHoldAndSaysWhy)
{
    // The tiny lifespan is written by hand because real() would round it to 0.000000. The other
    // two rates follow from the pool size: 10000 / 0.02 = 500000 and 10000 / 0.5 = 20000 particles
    // a second.
    const Flood cases[] = {
        { "a lifespan far below a frame", "<key>particleLifespan</key><real>1e-45</real>",
            "particleLifespan 1e-45" },
        { "a lifespan of about a frame", real("particleLifespan", 0.02), "would emit 500000" },
        { "a lifespan of half a second", real("particleLifespan", 0.5), "would emit 20000" },
    };
    constexpr double frame = 1.0 / 60;
    // The share of a frame is rounded up, and one more is allowed for the fraction of a particle
    // carried over from earlier frames.
    const auto perFrame = std::size_t(std::ceil(maxEmissionRate * frame)) + 1;
    for (const Flood& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = plist(integer("maxParticles", 10000) + real("duration", -1) + c.body);
        ParticleDefinition d
            = parseParticleDefinition(std::as_bytes(std::span(text.data(), text.size())), "flood.plist");
        ASSERT_EQ(d.status, DefinitionStatus::Usable);
        bool named = false;
        // The definition may cause other messages too, so it is enough that one of them starts
        // with the file name and holds the expected text.
        for (const std::string& p : d.problems)
            named = named || (p.rfind("flood.plist: ", 0) == 0 && p.find(c.problem) != std::string::npos);
        EXPECT_TRUE(named) << testing::PrintToString(d.problems);
        EXPECT_GE(d.settings.lifespan.base, float(minParticleLifespan));

        ParticlePool pool(d.settings);
        Random random(7);
        std::size_t most = 0;
        std::size_t total = 0;
        // Two seconds of frames, so that the limit is tested on a pool that keeps emitting and not
        // just on the first step.
        for (int i = 0; i < 120; ++i) {
            pool.advance(frame, random);
            most = std::max(most, pool.emittedLastStep());
            total += pool.emittedLastStep();
        }
        EXPECT_LE(most, perFrame);
        // The rate must be limited, not cut to nothing, or the check on the maximum would pass
        // with an empty pool.
        EXPECT_GT(total, 0u); // still an effect
    }
}

}
