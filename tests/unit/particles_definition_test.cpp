// The particle definition parser: what a property list turns into, and what bad input gives.
#include "engine/particles/definition.h"
#include "particles_support.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace particles_test;

namespace {

// Hands the parser a view of the caller's characters with an explicit length, so a zero byte
// inside the text does not end it. The name is what the parser puts in front of its problems.
ParticleDefinition parse(std::string_view text, std::string_view name = "test.plist")
{
    return parseParticleDefinition(std::as_bytes(std::span(text.data(), text.size())), name);
}

// Joins the problems one to a line, so that a failed check on their number also shows what they
// said.
std::string problemsOf(const ParticleDefinition& d)
{
    std::string all;
    for (const auto& p : d.problems)
        all += p + "\n";
    return all;
}

TEST(ParticleDefinition, ReadsGravityModeWithRealValues)
{
    // Nearly each key gets a number of its own, so a value stored in the wrong field, or a base
    // swapped with its variance, makes the comparison of the whole settings fail.
    auto d = parse(plist(real("maxParticles", 50) + real("duration", 0.75) + integer("emitterType", 0)
        + real("particleLifespan", 1.5) + real("particleLifespanVariance", 0.25) + real("angle", 90)
        + real("angleVariance", 10) + real("sourcePositionVariancex", 4) + real("sourcePositionVariancey", 6)
        + real("startParticleSize", 32) + real("startParticleSizeVariance", 2)
        + real("finishParticleSize", -1) + real("rotationStart", 15) + real("rotationEndVariance", 30)
        + real("startColorRed", 1) + real("startColorGreen", 0.5) + real("startColorAlpha", 1)
        + real("startColorVarianceBlue", 0.25) + real("finishColorAlpha", 0)
        + real("finishColorVarianceAlpha", 0.125) + integer("blendFuncSource", 1)
        + integer("blendFuncDestination", 771) + real("gravityx", -3) + real("gravityy", -250)
        + real("speed", 120) + real("speedVariance", 20) + real("radialAcceleration", -8)
        + real("radialAccelVariance", 2) + real("tangentialAcceleration", 5)
        + real("tangentialAccelVariance", 1) + text("textureFileName", "fire.png")));
    ASSERT_EQ(d.status, DefinitionStatus::Usable);
    EXPECT_TRUE(d.problems.empty()) << problemsOf(d);

    // Starts from the defaults and sets what the list names. Parts the list leaves out, such as
    // the green of the finish colour or the base of rotationEnd, are expected to be 0.
    ParticleSettings e;
    e.maxParticles = 50;
    e.duration = 0.75;
    e.mode = EmitterMode::Gravity;
    e.lifespan = { 1.5f, 0.25f };
    e.angle = { 90, 10 };
    e.sourceVariance = { 4, 6 };
    e.startSize = { 32, 2 };
    e.finishSize = { -1, 0 };
    e.rotationStart = { 15, 0 };
    e.rotationEnd = { 0, 30 };
    e.startColor = { { 1, 0.5f, 0, 1 }, { 0, 0, 0.25f, 0 } };
    e.finishColor = { { 0, 0, 0, 0 }, { 0, 0, 0, 0.125f } };
    e.blendSource = BlendFactor::One;
    e.blendDestination = BlendFactor::OneMinusSourceAlpha;
    e.gravity = { -3, -250 };
    e.speed = { 120, 20 };
    e.radialAcceleration = { -8, 2 };
    e.tangentialAcceleration = { 5, 1 };
    EXPECT_EQ(d.settings, e);
    EXPECT_EQ(d.textureFileName, "fire.png");
    EXPECT_TRUE(d.textureImageData.empty());
    // The rate is the pool divided by the base lifespan, 50 / 1.5 or about 33.3 particles a
    // second; the lifespan variance of 0.25 plays no part.
    EXPECT_DOUBLE_EQ(d.settings.emissionRate(), 50 / 1.5);
}

TEST(ParticleDefinition, ReadsRadiusModeWithIntegerValuesAndEmbeddedTexture)
{
    // The same kind of numeric keys arrive as integer elements here, and emitterType 1 selects the
    // radius mode with its own set of keys.
    auto d = parse(plist(integer("maxParticles", 12) + integer("duration", -1) + integer("emitterType", 1)
        + integer("particleLifespan", 2) + integer("maxRadius", 100) + integer("maxRadiusVariance", 5)
        + integer("minRadius", 10) + integer("minRadiusVariance", 1) + integer("rotatePerSecond", 180)
        + integer("rotatePerSecondVariance", 45) + integer("blendFuncSource", 770)
        + integer("blendFuncDestination", 1) + text("textureImageData", "H4sIAAAAAAAAAwMAAAAAAAAAAAA=")));
    ASSERT_EQ(d.status, DefinitionStatus::Usable);
    EXPECT_TRUE(d.problems.empty()) << problemsOf(d);
    const ParticleSettings& s = d.settings;
    EXPECT_EQ(s.maxParticles, 12);
    EXPECT_EQ(s.duration, -1);
    EXPECT_EQ(s.mode, EmitterMode::Radius);
    EXPECT_EQ(s.lifespan, (Varying { 2, 0 }));
    EXPECT_EQ(s.maxRadius, (Varying { 100, 5 }));
    EXPECT_EQ(s.minRadius, (Varying { 10, 1 }));
    EXPECT_EQ(s.rotatePerSecond, (Varying { 180, 45 }));
    EXPECT_EQ(s.blendSource, BlendFactor::SourceAlpha);
    EXPECT_EQ(s.blendDestination, BlendFactor::One);
    EXPECT_TRUE(d.textureFileName.empty());
    // The parser keeps the base64 text as it came and does not look inside; decodeEmbeddedImage
    // does the decoding.
    EXPECT_EQ(d.textureImageData, "H4sIAAAAAAAAAwMAAAAAAAAAAAA=");
}

TEST(ParticleDefinition, MissingAndEmptyValuesCountAsZero)
{
    // Empty numbers, <true/>/<false/>, a negative duration other than -1, a colour out of 0..1,
    // unknown keys and keys of other types are all taken without complaint.
    auto d = parse(plist("<key>angle</key><real></real>\n<key>speed</key><integer>  </integer>\n"
                         "<key>maxParticles</key><true/>\n<key>emitterType</key><false/>\n"
        + real("duration", -5) + real("startColorRed", 1.5) + real("finishColorGreen", -0.5)
        + "<key>configName</key><string>spark</string>\n<key>extra</key><array><real>1</real></array>\n"));
    ASSERT_EQ(d.status, DefinitionStatus::Usable);
    EXPECT_TRUE(d.problems.empty()) << problemsOf(d);
    // The true element counts as 1 particle, the duration -5 becomes -1, and the red 1.5 is
    // limited to 1. The green -0.5 is limited to 0, which is already the default and needs no line
    // here.
    ParticleSettings e;
    e.maxParticles = 1;
    e.duration = -1;
    e.startColor.base.r = 1;
    EXPECT_EQ(d.settings, e);
    // Nothing said about blending: ordinary alpha blending.
    EXPECT_EQ(d.settings.blendSource, BlendFactor::SourceAlpha);
    EXPECT_EQ(d.settings.blendDestination, BlendFactor::OneMinusSourceAlpha);
    // With no lifespan given the rate is 0, not the result of dividing 1 particle by zero.
    EXPECT_EQ(d.settings.emissionRate(), 0);
}

// Builds elements one inside the other with nothing in the innermost, so nested(2) is two opening
// tags followed by two closing tags. The plist and dict around them add two more levels for the
// parser.
std::string nested(int levels)
{
    std::string open, close;
    for (int i = 0; i < levels; ++i) {
        open += "<a>";
        close = "</a>" + close;
    }
    return open + close;
}

// One input that cannot be used at all. The text is a std::string because the binary case holds a
// zero byte, and problem is only a part of the expected message.
struct Unusable {
    const char* what;
    std::string text;
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Unusable. It prints the short label in place of the raw input.
void PrintTo(const Unusable& u, std::ostream* os)
{
    *os << u.what;
}

class ParticleDefinitionUnusable : public testing::TestWithParam<Unusable> { };

TEST_P(ParticleDefinitionUnusable, GivesAnEmptyEffectAndOneProblemNamingTheFile)
{
    auto d = parse(GetParam().text, "broken.plist");
    EXPECT_EQ(d.status, DefinitionStatus::Unusable);
    // Nothing read before the error may survive: the malformed case holds a complete key and
    // value, yet the settings must equal the defaults.
    EXPECT_EQ(d.settings, ParticleSettings {});
    // ASSERT is needed because the next lines index the first problem.
    ASSERT_EQ(d.problems.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with the file name.
    EXPECT_EQ(d.problems[0].rfind("broken.plist: ", 0), 0u) << d.problems[0];
    EXPECT_NE(d.problems[0].find(GetParam().problem), std::string::npos) << d.problems[0];
}

// The explicit length 11 keeps the zero byte and the two bytes after it in the binary case. The
// deep case has 2 + 63 = 65 levels, one more than the limit.
INSTANTIATE_TEST_SUITE_P(ParticleBadInput, ParticleDefinitionUnusable,
    testing::Values(Unusable { "empty", "", "empty" },
        Unusable { "malformed", "<plist><dict><key>a</key><real>1</real></dict>", "malformed XML" },
        Unusable { "binary", std::string("bplist00\0\x01\x02", 11), "malformed XML" },
        Unusable { "wrong root", "<dict><key>a</key><real>1</real></dict>", "root element is <dict>" },
        Unusable { "no dict", "<plist><array/></plist>", "holds no <dict>" },
        Unusable { "too deep", "<plist><dict>" + nested(63) + "</dict></plist>", "nested deeper than 64" }),
    [](const testing::TestParamInfo<Unusable>& info) {
        std::string n = info.param.what;
        // Test names may hold only letters, digits and underscores, so "wrong root" becomes
        // "wrongroot". Labels must still differ once their spaces are gone.
        std::erase(n, ' ');
        return n;
    });

TEST(ParticleDefinition, SixtyFourLevelsAreStillRead)
{
    // 2 + 62 = 64 levels is the deepest list accepted. Checking maxParticles shows that it was
    // really read and not just let through with defaults.
    auto d = parse("<plist><dict>" + real("maxParticles", 3) + nested(62) + "</dict></plist>");
    EXPECT_EQ(d.status, DefinitionStatus::Usable) << problemsOf(d);
    EXPECT_EQ(d.settings.maxParticles, 3);
}

// One odd value in an otherwise good list. The body holds only the inside of the dict, and
// expected leaves out the speed that the test itself adds.
struct Corrected {
    const char* what;
    std::string body;
    const char* problem;
    ParticleSettings expected;
};

// Returns default settings after one change, so a table row states just the field that should
// differ.
ParticleSettings with(auto change)
{
    ParticleSettings s;
    change(s);
    return s;
}

void PrintTo(const Corrected& c, std::ostream* os)
{
    *os << c.what;
}

class ParticleDefinitionCorrected : public testing::TestWithParam<Corrected> { };

TEST_P(ParticleDefinitionCorrected, KeepsTheRestAndReportsTheValue)
{
    // The speed comes after the odd value, so finding 7 in the result proves that reading went on
    // past the problem. After the dangling key it also shows that the next key is not swallowed as
    // the missing value.
    auto d = parse(plist(GetParam().body + real("speed", 7)), "odd.plist");
    ASSERT_EQ(d.status, DefinitionStatus::Usable);
    ASSERT_EQ(d.problems.size(), 1u) << problemsOf(d);
    EXPECT_EQ(d.problems[0].rfind("odd.plist: ", 0), 0u) << d.problems[0];
    EXPECT_NE(d.problems[0].find(GetParam().problem), std::string::npos) << d.problems[0];
    ParticleSettings expected = GetParam().expected;
    expected.speed.base = 7;
    EXPECT_EQ(d.settings, expected);
}

// An unreadable value or unknown choice leaves the default, written {}. Too large a number is cut
// to its limit, 1e12 particles to 10000 and 1e15 to 1e9, and a tiny lifespan is raised to the
// minimum. A negative lifespan is reported but kept.
INSTANTIATE_TEST_SUITE_P(ParticleAbsurdValues, ParticleDefinitionCorrected,
    testing::Values(
        Corrected { "negative pool", integer("maxParticles", -5), "maxParticles is negative", {} },
        Corrected { "huge pool", real("maxParticles", 1e12), "capped",
            with([](auto& s) { s.maxParticles = 10000; }) },
        Corrected { "nan", "<key>angle</key><real>nan</real>", "angle is not finite", {} },
        Corrected {
            "infinity", "<key>speedVariance</key><real>-inf</real>", "speedVariance is not finite", {} },
        Corrected { "overflow", "<key>gravityy</key><real>1e400</real>", "gravityy is not finite", {} },
        Corrected {
            "huge", real("gravityx", 1e15), "out of range", with([](auto& s) { s.gravity.x = 1e9f; }) },
        Corrected {
            "text", "<key>duration</key><real>soon</real>", "duration is not a number: \"soon\"", {} },
        Corrected { "wrong type", text("maxRadius", "100"), "maxRadius should be a number", {} },
        Corrected { "mode", integer("emitterType", 7), "emitterType should be 0 or 1", {} },
        Corrected { "blend", integer("blendFuncSource", 12345), "no blend factor", {} },
        Corrected { "lifespan", real("particleLifespan", -2), "negative",
            with([](auto& s) { s.lifespan.base = -2; }) },
        Corrected { "lifespan below a frame", real("particleLifespan", 0.001),
            "particleLifespan 0.001 is shorter than a frame",
            with([](auto& s) { s.lifespan.base = float(minParticleLifespan); }) },
        Corrected { "flood", real("maxParticles", 5000) + real("particleLifespan", 0.25),
            "would emit 20000 particles a second", with([](auto& s) {
                // 5000 particles over 0.25 seconds make 20000 a second. Each value is within its
                // own limit, so both are kept and only the combination is reported.
                s.maxParticles = 5000;
                s.lifespan.base = 0.25f;
            }) },
        Corrected { "dangling key", "<key>angle</key>", "has no value", {} }),
    [](const testing::TestParamInfo<Corrected>& info) {
        std::string n = info.param.what;
        std::erase(n, ' ');
        return n;
    });

TEST(ParticleDefinition, ProblemsAreBoundedForHostileInput)
{
    // Each of the 500 rounds holds a key followed by another key instead of a value, and then an
    // angle that is not finite, so there is far more to report than the list may hold.
    std::string body;
    for (int i = 0; i < 500; ++i)
        body += "<key>k" + std::to_string(i) + "</key><key>angle</key><real>nan</real>\n";
    auto d = parse(plist(body));
    ASSERT_EQ(d.status, DefinitionStatus::Usable);
    // The one extra entry is the closing line that says more problems were left out.
    EXPECT_EQ(d.problems.size(), maxDefinitionProblems + 1);
    EXPECT_NE(d.problems.back().find("more problems not shown"), std::string::npos);
}

}
