/*
 * Turns the bytes of a property list into particle settings in two passes. parseParticleDefinition
 * checks the size, parses the XML and checks the shape of the tree, giving up at the first of
 * these that fails. Reader::collect then stores the dictionary's keys and raw values in a map, and
 * readSettings draws typed values from it. A single bad value does not stop the reading: it is
 * replaced or clamped, in most cases with a message, and the Reader gathers the messages until
 * takeProblems hands them over.
 */
#include "engine/particles/definition.h"

#include "engine/number_text.h"
#include "engine/quoted_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <pugixml.hpp>

namespace engine {

namespace {

// Finite values beyond this are taken as mistakes: they would only overflow the simulation.
constexpr double valueLimit = 1e9;
// Also the length at which the raw text kept of a number is cut.
constexpr std::size_t maxKeyLength = 256;
constexpr std::size_t maxStringLength = 48u << 20;

// Other stands for an element collect() does not interpret, such as a nested dictionary. Its key
// is stored all the same, so a typed read can report the wrong element instead of taking the key
// as missing.
enum class ValueType { Number, Text, Other };
enum class RangeCheck { Clamp, Skip }; // Skip: the caller applies a tighter limit itself

struct RawValue {
    ValueType type { ValueType::Other };
    std::optional<double> number; // empty when the text was not a number
    std::string text; // the raw text (numbers too, for messages)
    std::string element;
};

// The most of a piece of input a message shows: values are short, so a long one is cut early.
constexpr std::size_t shownValueLength = 40;

// The result is a view into the same characters, so it lasts only as long as the text behind it.
std::string_view trimmed(std::string_view s)
{
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// An empty text is 0; anything but a whole number text gives nothing.
std::optional<double> parseNumber(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return 0.0;
    // readNumber refuses a leading '+', so it is dropped first.
    if (text.front() == '+')
        text.remove_prefix(1);
    engine::NumberRead read = engine::readNumber(text, engine::NumberSyntax::General);
    // The number must fill the whole text: "12px" reads with length 2 out of 4 and gives nothing.
    if (read.length != text.size())
        return std::nullopt;
    if (read.status == engine::NumberStatus::OutOfRange) {
        // Too large or too small for a double: the nearest one (infinity or zero) says what it was.
        std::string copy(text);
        return std::strtod(copy.c_str(), nullptr);
    }
    // A lone '+' is empty by now, and its length 0 passes the comparison above, so the status has
    // to be checked as well.
    if (read.status != engine::NumberStatus::Ok)
        return std::nullopt;
    return read.value;
}

// Holds the key and value pairs of one dictionary and the messages about them. collect() has to
// run before the typed reads, which look only in m_values, and takeProblems() comes last because
// it moves the list away.
class Reader {
public:
    explicit Reader(std::string_view name)
        : m_name(shownName(name))
    {
    }

    // Past the cap, messages are only counted, so a file full of faults cannot grow the list
    // without bound.
    void problem(const std::string& what)
    {
        if (m_problems.size() < maxDefinitionProblems)
            m_problems.push_back(m_name + ": " + what);
        else
            ++m_dropped;
    }

    // The closing line about dropped messages is added past the cap, so the list can be one longer
    // than maxDefinitionProblems.
    std::vector<std::string> takeProblems()
    {
        if (m_dropped > 0)
            m_problems.push_back(m_name + ": " + std::to_string(m_dropped) + " more problems not shown");
        return std::move(m_problems);
    }

    // Pairs each <key> with the next element that is not a key. `key` holds the name still waiting
    // for its value, so a second key, or the end of the dictionary, while it is set means that a
    // value is missing.
    void collect(const pugi::xml_node& dict)
    {
        std::optional<std::string> key;
        for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            std::string_view element = child.name();
            if (element == "key") {
                std::string_view text = child.text().get();
                if (key)
                    problem("key " + engine::quoted(*key, shownValueLength) + " has no value");
                if (text.size() > maxKeyLength) {
                    problem("a key name is too long");
                    // The empty name keeps the pairing in step: the value that follows is still
                    // consumed here instead of being reported as having no key.
                    key = std::string();
                } else {
                    key = std::string(trimmed(text));
                }
                continue;
            }
            if (!key) {
                problem("a <" + std::string(element.substr(0, 40)) + "> value has no key");
                continue;
            }
            RawValue value;
            value.element = std::string(element.substr(0, 40));
            if (element == "real" || element == "integer") {
                value.type = ValueType::Number;
                value.text = trimmed(child.text().get()).substr(0, maxKeyLength);
                // Parsed from the full text, not from the shortened copy kept for messages, so a
                // long number does not lose digits.
                value.number = parseNumber(child.text().get());
            } else if (element == "true" || element == "false") {
                // Booleans are stored as the numbers 1 and 0, so number() reads them like any
                // other figure.
                value.type = ValueType::Number;
                value.number = element == "true" ? 1.0 : 0.0;
            } else if (element == "string") {
                value.type = ValueType::Text;
                std::string_view text = child.text().get();
                if (text.size() > maxStringLength) {
                    problem("the value of " + engine::quoted(*key, shownValueLength) + " is too long");
                    // The entry is kept with an empty text, so a later text() finds a string and
                    // adds no second message.
                    text = {};
                }
                value.text = std::string(text);
            }
            // A key that occurs twice keeps its last value, without a message.
            m_values[*key] = std::move(value);
            key.reset();
        }
        if (key)
            problem("key " + engine::quoted(*key, shownValueLength) + " has no value");
    }

    // A numeric key: missing or empty gives `fallback`; NaN, infinity or text give `fallback`
    // and a problem; values beyond the limit are clamped.
    double number(const std::string& key, double fallback = 0, RangeCheck range = RangeCheck::Clamp)
    {
        auto it = m_values.find(key);
        if (it == m_values.end())
            return fallback;
        const RawValue& v = it->second;
        if (v.type != ValueType::Number) {
            problem(key + " should be a number, not <" + v.element + ">; " + describe(fallback) + " used");
            return fallback;
        }
        if (!v.number) {
            problem(key + " is not a number: " + engine::quoted(v.text, shownValueLength) + "; "
                + describe(fallback) + " used");
            return fallback;
        }
        double x = *v.number;
        if (!std::isfinite(x)) {
            problem(key + " is not finite; " + describe(fallback) + " used");
            return fallback;
        }
        // The caller's `fallback` never comes through here, so it is returned as given, even
        // beyond the limit.
        if (range == RangeCheck::Clamp && std::fabs(x) > valueLimit) {
            problem(key + " is out of range; clamped");
            return std::clamp(x, -valueLimit, valueLimit);
        }
        return x;
    }

    bool has(const std::string& key) const { return m_values.count(key) != 0; }

    float real(const std::string& key) { return float(number(key)); }

    Varying varying(const std::string& baseKey, const std::string& varianceKey)
    {
        return { real(baseKey), real(varianceKey) };
    }

    // Values outside 0 to 1 are pulled in without a message: 1.2 becomes 1.
    float unitInterval(const std::string& key) { return std::clamp(real(key), 0.0f, 1.0f); }

    VaryingColor color(const std::string& prefix, const std::string& variancePrefix)
    {
        // Keys are built from prefix and channel, so "startColor" reads "startColorRed" and its
        // three companions.
        VaryingColor c;
        c.base = { unitInterval(prefix + "Red"), unitInterval(prefix + "Green"),
            unitInterval(prefix + "Blue"), unitInterval(prefix + "Alpha") };
        c.variance = { unitInterval(variancePrefix + "Red"), unitInterval(variancePrefix + "Green"),
            unitInterval(variancePrefix + "Blue"), unitInterval(variancePrefix + "Alpha") };
        return c;
    }

    BlendFactor blend(const std::string& key, BlendFactor fallback)
    {
        if (!has(key))
            return fallback;
        double x = number(key, double(fallback));
        // number() has held x within the limit of 1e9, or given the fallback, so the conversion
        // does not overflow a 32-bit int.
        int code = int(x);
        // Comparing back with x rejects fractions: 0.5 becomes code 0, and 0.0 is not 0.5. Without
        // this it would pass as factor 0.
        bool known = double(code) == x
            && (code == 0 || code == 1
                || (code >= int(BlendFactor::SourceColor) && code <= int(BlendFactor::SourceAlphaSaturate)));
        if (!known) {
            problem(key + " is no blend factor: " + engine::quoted(m_values[key].text, shownValueLength)
                + "; " + describe(double(fallback)) + " used");
            return fallback;
        }
        return BlendFactor(code);
    }

    std::string text(const std::string& key)
    {
        auto it = m_values.find(key);
        if (it == m_values.end())
            return {};
        if (it->second.type != ValueType::Text) {
            problem(key + " should be a <string>, not <" + it->second.element + ">");
            return {};
        }
        // Moved out to spare a copy, as embedded image data can be very long; a key is therefore
        // good for one call only.
        return std::move(it->second.text);
    }

    // A numeric value read again without reporting it twice: what number() gave, problems aside.
    double quiet(const std::string& key)
    {
        auto it = m_values.find(key);
        // The cases in which number() would fall back give 0 here, the same as its default
        // fallback, and the clamp below matches too.
        if (it == m_values.end() || it->second.type != ValueType::Number || !it->second.number
            || !std::isfinite(*it->second.number))
            return 0;
        return std::clamp(*it->second.number, -valueLimit, valueLimit);
    }

    // Six significant digits, for values a message only needs to name.
    static std::string approx(double x)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.6g", x);
        return buffer;
    }

    static std::string describe(double x) { return engine::shortestNumberText(x); }

private:
    std::string m_name;
    std::map<std::string, RawValue> m_values;
    std::vector<std::string> m_problems;
    std::size_t m_dropped { 0 };
};

// Walks the whole tree without recursion and checks its depth and size.
std::optional<std::string> checkShape(const pugi::xml_document& doc)
{
    std::size_t nodes = 0;
    // The walk goes down to the first child, then along the siblings, and climbs when there are
    // none left. In <a><b/><c/></a> the level runs 1, 2, 2, and climbing from c passes a and
    // reaches the document, which ends it.
    int level = 1; // of `node`: the root element is on level 1
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (++nodes > maxDefinitionNodes)
            return "too many XML nodes (more than " + std::to_string(maxDefinitionNodes) + ")";
        // Only elements are held to the depth limit, so text inside an element on the deepest
        // allowed level still passes; text does count towards the number of nodes.
        if (node.type() == pugi::node_element && level > maxDefinitionDepth)
            return "elements nested deeper than " + std::to_string(maxDefinitionDepth) + " levels";
        if (node.first_child()) {
            node = node.first_child();
            ++level;
            continue;
        }
        // Climbs until some ancestor has a next sibling, lowering the level once per step so that
        // it stays right for the node visited next.
        while (!node.next_sibling()) {
            node = node.parent();
            --level;
            if (!node || node == doc)
                return std::nullopt;
        }
        node = node.next_sibling();
    }
    return std::nullopt;
}

// Fills the settings from the collected values. Messages appear in the order of the reads below,
// and a key that is absent takes its fallback without one.
void readSettings(Reader& r, ParticleDefinition& out)
{
    ParticleSettings& s = out.settings;
    // Skip leaves a huge count as it is, so it is reported once by the tighter cap below and not
    // also as clamped. A fraction is cut off afterwards: 12.7 becomes 12.
    double pool = r.number("maxParticles", 0, RangeCheck::Skip);
    if (pool < 0) {
        r.problem("maxParticles is negative; the effect is empty");
        pool = 0;
    } else if (pool > maxParticleCount) {
        r.problem("maxParticles is more than " + std::to_string(maxParticleCount) + "; capped");
        pool = maxParticleCount;
    }
    s.maxParticles = int(pool);

    double duration = r.number("duration");
    // Any negative duration becomes exactly -1, so later code has a single value to compare with.
    s.duration = duration < 0 ? -1.0 : duration;

    double type = r.number("emitterType");
    // The comparison is exact, so 1.5 is neither mode and is reported. An emitterType that is not
    // a number arrives as 0 and has had its message from number().
    if (type == 1) {
        s.mode = EmitterMode::Radius;
    } else if (type != 0) {
        r.problem("emitterType should be 0 or 1; gravity used");
    }

    s.lifespan = r.varying("particleLifespan", "particleLifespanVariance");
    // The key was already read and reported on by varying(), so this second look must not add the
    // same message again.
    const double lifespan = r.quiet("particleLifespan");
    // A lifespan of exactly 0, which is also what a missing key gives, matches neither branch and
    // passes without a message.
    if (lifespan < 0) {
        r.problem("particleLifespan is negative; nothing is emitted");
    } else if (lifespan > 0 && lifespan < minParticleLifespan) {
        // A particle that cannot last a frame is never drawn, and its pool refills every frame.
        r.problem("particleLifespan " + Reader::approx(lifespan) + " is shorter than a frame; "
            + Reader::approx(minParticleLifespan) + " used");
        // Set before the rate check that follows, which divides by this base: 100 particles over
        // 0.5 seconds would come to 200 a second. That check only reports and changes no setting.
        s.lifespan.base = float(minParticleLifespan);
    }
    // The pool refills once per lifespan; emissionRate() holds a system to maxEmissionRate.
    if (s.lifespan.base > 0 && double(s.maxParticles) / double(s.lifespan.base) > maxEmissionRate)
        r.problem("maxParticles " + std::to_string(s.maxParticles) + " over particleLifespan "
            + Reader::approx(s.lifespan.base) + " would emit "
            + Reader::approx(double(s.maxParticles) / double(s.lifespan.base)) + " particles a second; "
            + Reader::approx(maxEmissionRate) + " a second at most");
    s.angle = r.varying("angle", "angleVariance");
    s.sourceVariance = { r.real("sourcePositionVariancex"), r.real("sourcePositionVariancey") };
    s.startSize = r.varying("startParticleSize", "startParticleSizeVariance");
    s.finishSize = r.varying("finishParticleSize", "finishParticleSizeVariance");
    s.rotationStart = r.varying("rotationStart", "rotationStartVariance");
    s.rotationEnd = r.varying("rotationEnd", "rotationEndVariance");
    s.startColor = r.color("startColor", "startColorVariance");
    s.finishColor = r.color("finishColor", "finishColorVariance");
    s.blendSource = r.blend("blendFuncSource", BlendFactor::SourceAlpha);
    s.blendDestination = r.blend("blendFuncDestination", BlendFactor::OneMinusSourceAlpha);

    // The keys of both modes are read whatever emitterType says, so a faulty value is reported
    // even when it belongs to the mode not chosen.
    s.gravity = { r.real("gravityx"), r.real("gravityy") };
    s.speed = r.varying("speed", "speedVariance");
    s.radialAcceleration = r.varying("radialAcceleration", "radialAccelVariance");
    s.tangentialAcceleration = r.varying("tangentialAcceleration", "tangentialAccelVariance");

    s.maxRadius = r.varying("maxRadius", "maxRadiusVariance");
    s.minRadius = r.varying("minRadius", "minRadiusVariance");
    s.rotatePerSecond = r.varying("rotatePerSecond", "rotatePerSecondVariance");

    out.textureFileName = r.text("textureFileName");
    out.textureImageData = r.text("textureImageData");
}

}

// On failure the result holds default settings and the messages, the last of them the reason; on
// success it is marked usable even if some values had to be replaced.
ParticleDefinition parseParticleDefinition(std::span<const std::byte> bytes, std::string_view nameForMessages)
{
    ParticleDefinition out;
    Reader reader(nameForMessages);
    auto fail = [&](const std::string& why) {
        reader.problem(why);
        // The reset has to come before the messages are stored, or it would wipe them.
        out = ParticleDefinition {};
        out.problems = reader.takeProblems();
        return out;
    };

    // The size is checked before parsing, so an oversized file costs no parser memory.
    if (bytes.size() > maxDefinitionBytes)
        return fail("the file is larger than " + std::to_string(maxDefinitionBytes >> 20) + " MiB");
    if (bytes.empty())
        return fail("the file is empty");

    pugi::xml_document doc;
    pugi::xml_parse_result parsed
        = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
        return fail(std::string("malformed XML (") + parsed.description() + ") at byte "
            + std::to_string(parsed.offset));
    if (auto shapeProblem = checkShape(doc))
        return fail(*shapeProblem);

    // document_element() passes over a declaration, comments and a document type ahead of the
    // root.
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "plist")
        return fail("the root element is <" + std::string(std::string_view(root.name()).substr(0, 40))
            + ">, not <plist>");
    // Takes the first child that is an element, so a comment before <dict> does no harm, but
    // another element ahead of it makes the file fail.
    pugi::xml_node dict
        = root.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!dict || std::string_view(dict.name()) != "dict")
        return fail("<plist> holds no <dict>");

    // Only the direct children of this dictionary are collected; nested ones are stored as values
    // of type Other.
    reader.collect(dict);
    readSettings(reader, out);
    out.status = DefinitionStatus::Usable;
    out.problems = reader.takeProblems();
    return out;
}

}
