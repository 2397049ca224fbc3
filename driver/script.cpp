/*
 * Runs a script line by line: each line is read under size caps, parsed into a command and carried
 * out on the driver before the next one is read. A mistake late in the script therefore stops the
 * run after the earlier commands have taken effect. Parsing checks word counts and ranges, and the
 * runner relies on that when it narrows numbers for the driver. The result is 0 when nothing
 * failed, 1 when reading or writing a screenshot failed, and 2 for a line that is wrong or cannot
 * be carried out.
 */
#include "driver/script.h"

#include "driver/driver.h"
#include "driver/named_places.h"
#include "engine/number_text.h"
#include "engine/quoted_text.h"
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <vector>

namespace driver {

namespace {

// Longest wait one command may ask for: a virtual day, as for frames.
constexpr double maxSeconds = 86400.0;
constexpr std::int64_t maxFrames = maxScriptFrames;
// Small enough that a checked side fits an int, which the casts in runScript need.
constexpr std::int64_t maxWindowSide = 16384;
// The most a script may hold, and one line of it: far above any real script.
constexpr std::size_t maxScriptBytes = std::size_t(16) << 20;
constexpr std::size_t maxLineBytes = 65536;
constexpr double maxPosition = maxScriptPosition;

// The words are views into `s` and last only as long as its text. A run of blanks or tabs
// separates once, so no word is empty.
std::vector<std::string_view> splitWords(std::string_view s)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number, so "12x" is refused. Values that are not finite are refused
// here because a NaN would slip through the callers' range checks: every comparison with it is
// false.
std::optional<double> number(std::string_view w)
{
    engine::NumberRead read = engine::readNumber(w, engine::NumberSyntax::Fixed);
    if (read.status != engine::NumberStatus::Ok || read.length != w.size() || !std::isfinite(read.value))
        return std::nullopt;
    return read.value;
}

// The whole word must be used up: "5.0" stops at the dot and is refused. So are a leading plus and
// a value too large for 64 bits, which from_chars does not accept.
std::optional<std::int64_t> integer(std::string_view w)
{
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size())
        return std::nullopt;
    return v;
}

// The carriage return is dropped at the end only, so scripts with Windows line endings parse the
// same.
std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

}

namespace {

// A ParsedLine has three outcomes: a problem, as made here, a command, or success holding nothing
// for a line with no command.
ParsedLine fail(std::string message)
{
    return engine::Problem { std::move(message) };
}

// The word list includes the verb, hence three words for two numbers. Both bounds are themselves
// allowed.
ParsedLine point(CommandKind kind, const std::vector<std::string_view>& w)
{
    if (w.size() != 3)
        return fail("expected two numbers after " + engine::quoted(w[0]) + ": X Y");
    auto x = number(w[1]);
    auto y = number(w[2]);
    if (!x || !y)
        return fail("expected two decimal numbers after " + engine::quoted(w[0]));
    // The message spells the bounds out, so it must change along with the constant.
    if (std::fabs(*x) > maxPosition || std::fabs(*y) > maxPosition)
        return fail("expected a position from -100000 to 100000 after " + engine::quoted(w[0]));
    Command c;
    c.kind = kind;
    c.x = *x;
    c.y = *y;
    return ParsedLine(c);
}

ParsedLine zoomLine(const std::vector<std::string_view>& w)
{
    if (w.size() != 4)
        return fail("expected three numbers after \"zoom\": FACTOR X Y");
    auto f = number(w[1]);
    // The view's own range: from 1x up to 6x.
    if (!f || *f < 1 || *f > 6)
        return fail("expected a zoom factor from 1 to 6 after \"zoom\"");
    // The factor is taken out and the rest parsed as a plain point: "zoom 2 512 384" is passed on
    // as "zoom 512 384", and the 2 is added to the command afterwards. Errors in the position
    // still name "zoom".
    ParsedLine at = point(CommandKind::Zoom, { w[0], w[2], w[3] });
    if (at.ok() && at.value())
        at.value()->factor = *f;
    return at;
}

// The width goes into n and the height into m. "size" takes sides from 1 to 16384; "init" also
// takes zero and negative ones down to -16384.
ParsedLine sizeLike(CommandKind kind, const std::vector<std::string_view>& w, bool allowAnySign)
{
    if (w.size() != 3)
        return fail("expected two whole numbers after " + engine::quoted(w[0]) + ": W H");
    auto a = integer(w[1]);
    auto b = integer(w[2]);
    if (!a || !b)
        return fail("expected two whole numbers after " + engine::quoted(w[0]));
    // Plain comparisons: the magnitude of the most negative 64-bit number does not fit in one.
    std::int64_t lowest = allowAnySign ? -maxWindowSide : 1;
    bool inRange = *a >= lowest && *b >= lowest && *a <= maxWindowSide && *b <= maxWindowSide;
    if (!inRange)
        return fail("expected two whole numbers from " + std::to_string(lowest) + " to "
            + std::to_string(maxWindowSide) + " after " + engine::quoted(w[0]));
    Command c;
    c.kind = kind;
    c.n = *a;
    c.m = *b;
    return ParsedLine(c);
}

ParsedLine named(PlaceKind kind, const std::vector<std::string_view>& w)
{
    CommandKind commandKind = kind == PlaceKind::Letter ? CommandKind::TapLetter : CommandKind::TapButton;
    std::string expected = kind == PlaceKind::Letter ? "a letter from A to Z" : "a button name";
    if (w.size() != 2)
        return fail("expected " + expected + " after " + engine::quoted(w[0]));
    // Only the name is checked here, against the whole game. Whether the running scene has it is
    // known when the command runs.
    if (!isPlaceName(kind, w[1])) {
        if (kind == PlaceKind::Letter)
            return fail("unknown letter " + engine::quoted(w[1]) + "; expected " + expected);
        return fail("unknown button " + engine::quoted(w[1]) + "; expected one of " + buttonNames());
    }
    Command c;
    c.kind = commandKind;
    // A copy, because the words point into the caller's line, whose buffer is used again for the
    // next line.
    c.text = std::string(w[1]);
    return ParsedLine(c);
}

// Extra words are an error, not ignored: "back 2" is refused.
ParsedLine bare(CommandKind kind, const std::vector<std::string_view>& w)
{
    if (w.size() != 1)
        return fail("expected nothing after " + engine::quoted(w[0]));
    Command c;
    c.kind = kind;
    return ParsedLine(c);
}

}

ParsedLine parseScriptLine(std::string_view raw)
{
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#')
        return ParsedLine(std::nullopt);
    auto w = splitWords(line);
    // There is a first word, since the trimmed line is not empty and does not end in a blank.
    std::string_view verb = w[0];
    if (verb == "echo" || verb == "screenshot") {
        // Taken from the line, not from the words, so spacing inside the text survives: "echo a
        // b" keeps both blanks, and a file name may contain some. An empty echo is allowed.
        std::string_view rest = trim(line.substr(verb.size()));
        Command c;
        c.kind = verb == "echo" ? CommandKind::Echo : CommandKind::Screenshot;
        c.text = std::string(rest);
        if (c.kind == CommandKind::Screenshot && c.text.empty())
            return fail("expected a file name after \"screenshot\"");
        return ParsedLine(c);
    }
    if (verb == "size")
        return sizeLike(CommandKind::Size, w, false);
    if (verb == "init")
        return sizeLike(CommandKind::Init, w, true);
    if (verb == "tap")
        return point(CommandKind::Tap, w);
    if (verb == "down")
        return point(CommandKind::Down, w);
    if (verb == "move")
        return point(CommandKind::Move, w);
    if (verb == "up")
        return point(CommandKind::Up, w);
    if (verb == "tap-px")
        return point(CommandKind::TapPixels, w);
    if (verb == "tap-letter")
        return named(PlaceKind::Letter, w);
    if (verb == "tap-button")
        return named(PlaceKind::Button, w);
    if (verb == "zoom")
        return zoomLine(w);
    if (verb == "pan")
        return point(CommandKind::Pan, w);
    if (verb == "wait") {
        if (w.size() != 2)
            return fail("expected one number of seconds after \"wait\"");
        auto s = number(w[1]);
        if (!s || *s < 0 || *s > maxSeconds)
            return fail("expected a number of seconds from 0 to 86400 after \"wait\"");
        Command c;
        c.kind = CommandKind::Wait;
        // The seconds travel in x, while "frames" below puts its whole count in n.
        c.x = *s;
        return ParsedLine(c);
    }
    if (verb == "frames") {
        if (w.size() != 2)
            return fail("expected one whole number after \"frames\"");
        auto n = integer(w[1]);
        if (!n || *n < 0 || *n > maxFrames)
            return fail("expected a whole number of frames from 0 to 5184000 after \"frames\"");
        Command c;
        c.kind = CommandKind::Frames;
        c.n = *n;
        return ParsedLine(c);
    }
    if (verb == "start")
        return bare(CommandKind::Start, w);
    if (verb == "back")
        return bare(CommandKind::Back, w);
    if (verb == "background")
        return bare(CommandKind::Background, w);
    if (verb == "foreground")
        return bare(CommandKind::Foreground, w);
    if (verb == "dump")
        return bare(CommandKind::Dump, w);
    if (verb == "state")
        return bare(CommandKind::State, w);
    // This list is written by hand, so a new verb has to be added here as well as above.
    return fail("unknown command " + engine::quoted(verb)
        + "; expected one of size, start, init, tap, down, move, up, tap-px, tap-letter, tap-button, wait, "
          "frames, back, "
          "background, foreground, dump, state, screenshot, echo, zoom, pan");
}

namespace {

// Only Line promises a complete line in the buffer. The last three stop the script, while End is
// its normal finish.
enum class LineRead { Line, End, TooLong, ScriptTooLarge, Failed };

// Reads one line (without its newline) into `line`, keeping to the caps whatever the stream
// holds: a device or a pipe without end stops at the cap instead of filling the memory.
LineRead readLine(std::istream& in, std::string& line, std::size_t& bytesRead)
{
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    for (;;) {
        int c = buffer ? buffer->sbumpc() : std::char_traits<char>::eof();
        if (c == std::char_traits<char>::eof()) {
            if (!buffer || in.bad())
                return LineRead::Failed;
            // Characters gathered before the end still make a line, so a last command without a
            // newline runs; the next call then gives End.
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        // The count is kept by the caller across lines and includes newlines. A script of exactly
        // 16 MiB passes.
        if (++bytesRead > maxScriptBytes)
            return LineRead::ScriptTooLarge;
        if (c == '\n')
            return LineRead::Line;
        // Tested before the character is added and after the newline test, so a line of exactly
        // 65536 bytes is accepted and one more byte is refused.
        if (line.size() == maxLineBytes)
            return LineRead::TooLong;
        line += char(c);
    }
}

}

int runScript(std::istream& in, const std::string& name, Driver& host)
{
    std::string raw;
    int lineNumber = 0;
    std::size_t bytesRead = 0;
    int status = 0; // a failure that lets the script go on (a screenshot not written) makes it 1
    auto say = [&](const std::string& what) {
        std::fflush(stdout); // keep the message after the trace lines that came before it
        std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), lineNumber, what.c_str());
    };
    // Reports and hands back the exit status 2, so a failing case can return it in one statement.
    auto bad = [&](const std::string& what) {
        say(what);
        return 2;
    };
    for (;;) {
        LineRead read = readLine(in, raw, bytesRead);
        if (read == LineRead::End)
            break;
        // Counted before the failures are looked at, so messages name the line being read, the
        // first being 1.
        ++lineNumber;
        if (read == LineRead::Failed) {
            say("cannot read the script any further");
            return 1;
        }
        if (read == LineRead::ScriptTooLarge) {
            std::fflush(stdout);
            std::fprintf(
                stderr, "%s is larger than 16 MiB: nothing from line %d on runs\n", name.c_str(), lineNumber);
            return 1;
        }
        if (read == LineRead::TooLong)
            return bad("the line is longer than 65536 bytes");
        // Tested before parsing, so mistakes after the end of the game go unreported, though a
        // line over the length cap is still an error. An earlier failed screenshot still makes the
        // result 1.
        if (host.started() && host.ended())
            return status; // the game has ended: the rest is ignored
        ParsedLine parsed = parseScriptLine(raw);
        if (!parsed.ok())
            return bad(parsed.problem());
        // A blank line or a comment: nothing to run, but it has been counted.
        if (!parsed.value())
            continue;
        const Command& c = *parsed.value();
        // There is no default case, so a compiler can warn when a new kind is not handled.
        switch (c.kind) {
        case CommandKind::Size:
            if (host.started())
                return bad("\"size\" must come before the game starts");
            host.resize(int(c.n), int(c.m));
            break;
        case CommandKind::Start:
            host.start();
            break;
        case CommandKind::Init:
            host.nativeInit(int(c.n), int(c.m));
            break;
        case CommandKind::Tap:
            host.tap(c.x, c.y);
            break;
        case CommandKind::Down:
            host.down(c.x, c.y);
            break;
        case CommandKind::Move:
            host.move(c.x, c.y);
            break;
        case CommandKind::Up:
            host.up(c.x, c.y);
            break;
        case CommandKind::TapPixels:
            host.tapPixels(float(c.x), float(c.y));
            break;
        case CommandKind::TapLetter:
        case CommandKind::TapButton: {
            PlaceKind kind = c.kind == CommandKind::TapLetter ? PlaceKind::Letter : PlaceKind::Button;
            // The place is looked up on the scene running at this moment, so the lines before must
            // have brought that scene up. A place not found ends the script.
            if (engine::Result<> tapped = host.tapPlace(kind, c.text); !tapped.ok())
                return bad(tapped.problem());
            break;
        }
        case CommandKind::Wait:
            host.wait(c.x);
            break;
        case CommandKind::Frames:
            host.frames(c.n);
            break;
        case CommandKind::Back:
            host.back();
            break;
        case CommandKind::Background:
            host.background();
            break;
        case CommandKind::Foreground:
            host.foreground();
            break;
        case CommandKind::Dump:
            host.dump();
            break;
        case CommandKind::State:
            host.state();
            break;
        case CommandKind::Screenshot:
            // Without a renderer no screenshot could succeed, so the script stops with 2. A
            // picture that merely could not be written is reported below, and the script goes on.
            if (!host.canScreenshot())
                return bad("\"screenshot\" needs a renderer: run with --offscreen or in a window");
            if (engine::Result<> shot = host.screenshot(c.text); !shot.ok()) {
                say("could not write the screenshot " + engine::quoted(c.text, engine::shownPathLength) + ": "
                    + shot.problem());
                status = 1;
            }
            break;
        case CommandKind::Echo:
            host.echo(c.text);
            break;
        case CommandKind::Zoom:
            host.zoom(c.factor, c.x, c.y);
            break;
        case CommandKind::Pan:
            host.pan(c.x, c.y);
            break;
        }
    }
    // Reached at the end of the script: 0, or 1 when a screenshot was not written.
    return status;
}

}
