/*
 * Judges whether the game keeps its rules, from two sources: the trace lines it wrote, and the
 * state line and node tree as they stand now. Between checks the checker gathers misses, wins and
 * running frames for the running scene; a check compares them with the current state and returns
 * the first broken rule as text, or an empty string. The tracked facts start afresh when the scene
 * changes, while the tallies for the report last the whole run. Frames must be reported before the
 * lines they produced, and both before the check.
 */
#include "driver/monkey_checks.h"

#include "content/asset_names.h"
#include "engine/engine.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "shell/state_line.h"
#include <charconv>
#include <cmath>
#include <cstdio>

namespace driver::monkey {

namespace {

namespace assets = content::assets;

bool finite(engine::Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// `pause` is written on every call and is true only for the pause prompt's images; the home
// prompt's images return true with it false.
bool isPromptImage(std::string_view name, bool& pause)
{
    pause = name == assets::pausePlay || name == assets::pauseHome || name == assets::pauseRestart;
    return pause || name == assets::homeHome || name == assets::homePlay;
}

bool isLetterImage(std::string_view name)
{
    return name.size() == 5 && name[0] >= 'A' && name[0] <= 'Z' && name.substr(1) == ".png";
}

// The box of `node` (in its parent's coordinates) in scene coordinates.
engine::Rect sceneBox(const engine::Node& node)
{
    engine::Rect b = node.boundingBox();
    const engine::Node* parent = node.parent();
    if (!parent)
        return b;
    // A negative scale can swap the corners, so the smaller and larger values are sorted out again
    // below.
    engine::Vec2 a = parent->toScene({ b.x0, b.y0 });
    engine::Vec2 c = parent->toScene({ b.x1, b.y1 });
    return { std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y) };
}

// Visits the node, then its children. The finite-number test and the panel count include hidden
// nodes; a prompt counts only when its menu is shown, and a target only when it is shown itself.
void walk(const engine::Node& node, bool wantTargets, SceneFacts& facts)
{
    if (facts.nonFinite.empty()) {
        engine::Rect b = node.boundingBox();
        bool ok = finite(node.position()) && std::isfinite(node.scaleX()) && std::isfinite(node.scaleY())
            && std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
        if (!ok) {
            char text[200];
            std::snprintf(text, sizeof text, "\"%s\" pos=%g,%g scale=%g,%g", node.describe().c_str(),
                node.position().x, node.position().y, node.scaleX(), node.scaleY());
            facts.nonFinite = text;
        }
    }
    switch (node.kind()) {
    case engine::NodeKind::Menu: {
        // Leaves the switch only, so the children of a hidden menu are still walked.
        if (!node.isShownInScene())
            break;
        for (auto& child : node.children()) {
            bool pause = false;
            if (child->kind() == engine::NodeKind::MenuItem && isPromptImage(child->describe(), pause)) {
                facts.promptOpen = true;
                facts.pausePromptOpen = facts.pausePromptOpen || pause;
            }
        }
        break;
    }
    case engine::NodeKind::Sprite: {
        std::string name = node.describe();
        if (name == assets::completeMessage)
            ++facts.completionPanels;
        // The braces evaluate left to right, so the name is tested for a letter before it is moved
        // from.
        if (wantTargets && node.isShownInScene())
            facts.targets.push_back({ sceneBox(node),
                isLetterImage(name) ? TargetKind::Letter : TargetKind::Sprite, std::move(name) });
        break;
    }
    case engine::NodeKind::MenuItem:
        if (wantTargets && node.isShownInScene())
            facts.targets.push_back({ sceneBox(node), TargetKind::MenuItem,
                static_cast<const engine::MenuItem&>(node).handlerName() });
        break;
    default:
        break;
    }
    for (auto& child : node.children())
        walk(*child, wantTargets, facts);
}

// "T KIND TEXT" -> KIND and TEXT.
bool splitTraceLine(std::string_view line, std::string_view& kind, std::string_view& text)
{
    auto a = line.find(' ');
    if (a == std::string_view::npos)
        return false;
    // For "7 scene Title", the spaces at 1 and 7 give the kind "scene" and the text "Title". With
    // no second space the text is empty.
    auto b = line.find(' ', a + 1);
    kind = line.substr(a + 1, b == std::string_view::npos ? std::string_view::npos : b - a - 1);
    text = b == std::string_view::npos ? std::string_view() : line.substr(b + 1);
    return true;
}

// Log lines that carry measurements rather than name a handler.
bool isMeasurement(std::string_view text)
{
    for (std::string_view p : { "Width=", "Height=", "x==>", "score is ", "right count is " })
        if (text.starts_with(p))
            return true;
    // A bare number such as "-12" is a measurement. Without the empty test, an empty text would
    // pass as one too, since the search finds nothing wrong in it.
    return !text.empty() && text.find_first_not_of("-0123456789") == std::string_view::npos;
}

// What the level clock shows after `seconds`: MM:SS, or H:MM:SS from one hour on.
std::string clockText(long long seconds)
{
    char text[48];
    // 3725 seconds gives 1, 2 and 5, shown as "1:02:05"; 65 seconds shows as "01:05".
    const long long hours = seconds / 3600, minutes = seconds / 60 % 60, rest = seconds % 60;
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, rest);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, rest);
    return text;
}

std::string withoutDigits(std::string_view text)
{
    // Each run of digits becomes one "#", so lines that differ only in their numbers, such as
    // "item 12" and "item 7", share one tally.
    std::string out;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (out.empty() || out.back() != '#')
                out += '#';
        } else {
            out += c;
        }
    }
    return out;
}

}

StateView::StateView(std::string line)
    : m_line(std::move(line))
{
    // Splits at spaces, then at the first "=", so a value may hold further equals signs. Words
    // without one are dropped.
    std::string_view rest = m_line;
    while (!rest.empty()) {
        auto space = rest.find(' ');
        std::string_view word = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
        auto eq = word.find('=');
        if (eq != std::string_view::npos)
            m_pairs.emplace_back(word.substr(0, eq), word.substr(eq + 1));
    }
}

std::optional<std::string_view> StateView::text(std::string_view key) const
{
    for (auto& [k, v] : m_pairs)
        if (k == key)
            return v;
    return std::nullopt;
}

// The whole value must be a number: "12a", an empty value and one too large for the type all count
// as absent.
std::optional<long long> StateView::number(std::string_view key) const
{
    auto t = text(key);
    if (!t)
        return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), v);
    if (ec != std::errc() || end != t->data() + t->size())
        return std::nullopt;
    return v;
}

SceneFacts inspectScene(const engine::Scene& scene, bool wantTargets)
{
    SceneFacts facts;
    walk(scene, wantTargets, facts);
    return facts;
}

// Only the tracked scene and the background flag restart; the scene, handler and completion
// tallies go on across sessions.
void Checker::newSession()
{
    m_now = Tracked {};
    m_backgrounded = false;
}

// Without the restart, a new level would be held to the last one's finds, misses and clock. The
// pointer is only compared here, so it may be null.
void Checker::follow(const engine::Scene* scene)
{
    if (scene != m_now.scene) {
        m_now = Tracked {};
        m_now.scene = scene;
    }
}

// Order within the lines counts: the finish sound is a fault unless the win was logged before it.
// Only the first fault is kept.
void Checker::observeLines(const std::vector<std::string>& lines, const engine::Scene* scene)
{
    follow(scene);
    for (const std::string& line : lines) {
        std::string_view kind, text;
        if (!splitTraceLine(line, kind, text))
            continue;
        if (kind == "scene") {
            ++m_scenes[std::string(text.substr(0, text.find(' ')))];
        } else if (kind == "host") {
            ++m_handlers["host " + withoutDigits(text)];
        } else if (kind == "audio") {
            // Only a completed level plays this sound; a scene on its way out completes nothing,
            // so it must come from the level that logged the win.
            if (text.starts_with("play-effect ") && text.substr(12) == assets::levelFinish && !m_now.won
                && m_fault.empty())
                m_fault = "a level completed in a scene where no win was logged (a scene that was left?)";
        } else if (kind == "log") {
            // The text must match the game's log exactly, spelling included; an unmatched miss
            // would leave the expected score 5 too high.
            if (text == "faluse no objects found")
                ++m_now.misses;
            if (text == "you win")
                m_now.won = true;
            if (!isMeasurement(text))
                ++m_handlers["log " + withoutDigits(text)];
        }
    }
}

void Checker::framesStepped(std::int64_t frames, bool paused, const engine::Scene* scene)
{
    follow(scene);
    if (paused)
        return;
    m_now.unpausedFrames += frames;
    // A win logged during this batch becomes known only when its lines are read afterwards, so the
    // batch itself is not counted. checkLevel() allows 31 counted frames without a panel and fails
    // at 32.
    if (m_now.won)
        m_now.framesSinceWin += frames;
}

std::string Checker::check(const engine::Engine& engine)
{
    const engine::Scene* scene = engine.runningScene();
    if (!scene)
        return "no running scene";
    if (!scene->layer())
        return "the running scene has no layer";
    if (!m_fault.empty())
        return m_fault;
    follow(scene);
    StateView state(shell::stateLine(engine));
    // Kept before the rules on it are judged, so the report can show the state that broke one.
    m_lastState = state.line();
    SceneFacts facts = inspectScene(*scene, false);
    if (!facts.nonFinite.empty())
        return "a node has a position, scale or box that is not a finite number: " + facts.nonFinite;
    auto paused = state.number("paused");
    auto touches = state.number("touches");
    if (!paused || !touches)
        return "the state line lacks paused= or touches=";
    if (m_backgrounded && *paused != 1)
        return "the engine runs while the app is in the background";
    bool pending = engine.hasPendingScene();
    std::string problem;
    if (state.text("level")) {
        problem = checkLevel(state, facts, pending);
    } else {
        if (*touches != 1)
            return "a menu scene takes no touches";
        if (!m_backgrounded && *paused != 0 && !pending)
            return "the engine is paused in a menu scene with no pause prompt";
    }
    // Restarts the count, so the next check sees only the frames run since this one.
    m_now.unpausedFrames = 0;
    return problem;
}

// Compares the state with what the last check of this scene stored, and stores the new finds and
// clock only once every rule has held.
std::string Checker::checkLevel(const StateView& state, const SceneFacts& facts, bool pending)
{
    auto found = state.number("foundCount");
    auto score = state.number("score");
    auto guard = state.number("touchGuard");
    auto elapsed = state.number("elapsedSeconds");
    auto flagsText = state.text("foundFlags");
    auto clock = state.text("clock");
    if (!found || !score || !guard || !elapsed || !flagsText || !clock)
        return "a level's state line lacks one of foundCount, score, touchGuard, elapsedSeconds, clock, "
               "foundFlags";
    if (*found < 0 || *found > 26)
        return "foundCount is out of 0..26";
    // The flags: 26 values, each 0 or 123, as many 123 as letters found, and none ever unset.
    std::uint32_t flags = 0;
    int count = 0, set = 0;
    std::string_view rest = *flagsText;
    // Lets an empty list in once, so that it is refused as a value that is neither 0 nor 123.
    while (!rest.empty() || count == 0) {
        auto comma = rest.find(',');
        std::string_view v = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        if (v == "123") {
            flags |= 1u << std::min(count, 31);
            ++set;
        } else if (v != "0") {
            return "a found flag is neither 0 nor 123";
        }
        if (++count > 26)
            break;
    }
    if (count != 26)
        return "the state line does not hold 26 found flags";
    if (set != *found)
        return "foundCount differs from the number of flags set to 123";
    // Bits set last time and clear now: 0110 before and 0100 now leave 0010, a lost letter. The
    // count alone would miss one letter swapped for another.
    if ((m_now.flags & ~flags) != 0 || *found < m_now.found)
        return "a letter that was found is missing again";
    if (*guard != 0 && *guard != 1000)
        return "touchGuard is neither 0 nor 1000";
    // Seven finds and two misses give 70 - 10 = 60. The misses are those logged in this scene.
    long long expected = 10 * *found - 5 * m_now.misses;
    if (*score != expected) {
        char text[160];
        std::snprintf(text, sizeof text, "score %lld differs from 10 x %lld finds - 5 x %ld misses = %lld",
            *score, *found, m_now.misses, expected);
        return text;
    }
    // The clock: never back, still while paused, shown as minutes and seconds, led by the
    // hours from the first hour on.
    if (*elapsed < m_now.elapsed)
        return "the level clock went back";
    // No running frame since the last check means no game time has passed, whatever touches, keys
    // or lifecycle calls came between.
    if (m_now.unpausedFrames == 0 && *elapsed != m_now.elapsed)
        return "the level clock moved while the engine was paused";
    if (*clock != clockText(*elapsed))
        return "the clock label does not show the elapsed time";
    // Prompts: the layer's touches are off exactly while one is open; the engine is paused
    // exactly while the pause prompt waits for an answer (an answer that leaves the level
    // resumes at once, the scene goes at the next frame).
    long long touches = *state.number("touches");
    // check() has already refused a state line without touches= or paused=, so both are read here
    // without a test.
    long long paused = *state.number("paused");
    if ((touches == 0) != facts.promptOpen)
        return facts.promptOpen ? "the layer takes touches while a prompt is open"
                                : "the layer takes no touches though no prompt is open";
    // In the background the engine must be paused with or without a prompt, so this rule is
    // suspended there.
    if (!m_backgrounded && !pending && (paused == 1) != facts.pausePromptOpen)
        return facts.pausePromptOpen ? "the engine runs while the pause prompt is open"
                                     : "the engine is paused though no pause prompt is open";
    if (facts.completionPanels > 1)
        return "the completion panel was built more than once in one level scene";
    if (facts.completionPanels == 1 && !m_now.completionCounted) {
        m_now.completionCounted = true;
        ++m_completions;
    }
    // The panel comes 0.5 s (30 frames) of running time after the twenty-sixth find.
    if (m_now.won && m_now.framesSinceWin > 31 && facts.completionPanels == 0)
        return "no completion panel 0.5 s after the last letter was found";
    if (m_now.won && *found != 26)
        return "\"you win\" was logged with fewer than 26 letters found";
    m_now.found = *found;
    m_now.flags = flags;
    m_now.elapsed = *elapsed;
    return {};
}

}
