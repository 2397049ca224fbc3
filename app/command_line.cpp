/*
 * Turns the argument list into an Options value or one error message, and holds the two fixed help
 * texts. parseCommandLine makes one pass that fills the options and notes the mode flags, stopping
 * at the first argument it cannot take, then tests the combinations and picks a single Mode. Those
 * tests come after the pass, so the order in which flags are given does not affect them. Number
 * arguments go through parseWhole, and parseSize builds on it for the two sides of a window size.
 */
#include "app/command_line.h"

#include "engine/quoted_text.h"

#include <charconv>

namespace app {

namespace {

// Succeeds only when the number takes up the entire string: "12" passes, while "12a", " 12", "+12"
// and the empty string fail, as does a number too large for T. With an unsigned T, such as the
// seed's, a minus sign fails too; with a signed T the caller has to check the range itself.
template <class T> bool parseWhole(const std::string& s, T& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer has to be compared as well.
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseSize(const std::string& s, int& w, int& h)
{
    // "1024x768" splits at index 4 into "1024" and "768". Only the first x splits, so "10x20x30"
    // leaves "20x30" as the height, which parseWhole turns down.
    auto x = s.find('x');
    if (x == std::string::npos)
        return false;
    // The width is stored before the height is parsed, so after a false return w and h may be half
    // updated; parseCommandLine then drops the whole Options.
    return parseWhole(s.substr(0, x), w) && parseWhole(s.substr(x + 1), h) && w >= 1 && h >= 1 && w <= 16384
        && h <= 16384;
}

}

// Raw strings, so that each line reads here as it prints.
const char* usageText()
{
    return R"(usage: letterhunt [--assets DIR|FILE.zip] [--size WxH] [--headless | --offscreen]
                  [--script FILE] [--seed N] [--trace FILE] [--record FILE]
                  [--fail-nth N | --fail-from N]
       letterhunt --headless --monkey N [--seed N] [--assets DIR|FILE.zip] [--fail-nth N]
       letterhunt --check-assets DIR|FILE.zip
       letterhunt --audit-levels OUTDIR [--assets DIR|FILE.zip]
       letterhunt --help
)";
}

const char* helpText()
{
    return R"(
Without flags the game runs in a window of 1024 x 768 in real time, with sound: a click or a touch
is a tap, Escape is the device's back key; log lines and host commands go to standard error.

  --assets DIR        read every asset from DIR instead of the default pack beside the program;
                      a zip archive (FILE.zip, an app package) is read the same way
  --size WxH          the window size in points, also the surface size the game starts with
  --headless          no window and no sound; time is virtual and moves only by the script;
                      the trace (one line per thing the game does) goes to standard output
  --offscreen         the real renderer without a visible window, so that screenshots work
                      with no display; the trace as with --headless
  --script FILE       drive the game with the script in FILE (- for standard input) on virtual
                      time, then exit; --headless and --offscreen read standard input without it
  --seed N            the seed of the engine's random choices (particle emission), default 1
  --trace FILE        also write the trace to FILE, in a window too (times from the frame count)
  --record FILE       write the session's input to FILE as a script as it happens, in a window
                      or a script run; --headless --script FILE replays it, trace for trace
  --monkey N          play N random events across every scene, checking the game's invariants
                      after each; ends with "monkey ok: N events" or the first broken one
  --check-assets DIR  check that DIR (or FILE.zip) holds every asset file, each readable as its
                      kind; prints one line per problem, or "assets ok: N files"
  --audit-levels OUTDIR  write OUTDIR/audit.md (every letter's tap box: size in dp on three
                      devices, overlaps, shares lost to strips and buttons) and OUTDIR/level-N.png;
                      exits 1 when a letter of some level cannot be reached
  --fail-nth N        fault injection: the Nth resource acquisition of the run (a file read,
                      image decode, texture, sound or font, counted from 1) fails, once
  --fail-from N       the same for the Nth and every later acquisition
  --help, -h          this text

Exit status: 0 when the script ran to its end or the game ended itself, 2 for a bad command line
or script line, 1 for any other failure.
)";
}

ParsedOptions parseCommandLine(const std::vector<std::string>& args)
{
    Options o;
    bool headless = false;
    bool offscreen = false;
    bool monkey = false;
    bool check = false;
    bool audit = false;
    auto fail = [](std::string m) { return ParsedOptions(engine::Problem { std::move(m) }); };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the flag and moves i past it, so that the loop does not read it
        // as a flag. It is taken whatever it looks like, even with leading dashes. At the end of
        // the list this returns false and leaves out and i alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Returns at once, so later arguments and the combination tests are not looked at; a
            // bad argument before this one has already failed.
            o.mode = Mode::Help;
            return o;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--offscreen") {
            offscreen = true;
        } else if (a == "--assets") {
            // An empty string counts as a missing value, because an empty field in Options means
            // that the flag was not given.
            if (!value(o.assets) || o.assets.empty())
                return fail("--assets needs a folder or a zip archive");
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, o.width, o.height))
                return fail("--size needs WxH with whole numbers from 1 to 16384, for example 1024x768");
        } else if (a == "--script") {
            if (!value(o.script) || o.script.empty())
                return fail("--script needs a file name, or - for standard input");
        } else if (a == "--seed") {
            if (!value(v) || !parseWhole(v, o.seed))
                return fail("--seed needs a whole number from 0 up");
        } else if (a == "--monkey") {
            // Needs a flag of its own because 0 events is a valid count and also the default in
            // Options.
            monkey = true;
            if (!value(v) || !parseWhole(v, o.monkeyEvents) || o.monkeyEvents < 0)
                return fail("--monkey needs a number of events from 0 up");
        } else if (a == "--check-assets") {
            check = true;
            if (!value(o.checkDir) || o.checkDir.empty())
                return fail("--check-assets needs a folder or a zip archive");
        } else if (a == "--trace") {
            if (!value(o.trace) || o.trace.empty())
                return fail("--trace needs a file name");
        } else if (a == "--record") {
            if (!value(o.record) || o.record.empty())
                return fail("--record needs a file name");
        } else if (a == "--audit-levels") {
            audit = true;
            if (!value(o.auditDir) || o.auditDir.empty())
                return fail("--audit-levels needs a folder to write to");
        } else if (a == "--fail-nth" || a == "--fail-from") {
            // The kind doubles as the record that one of these two flags was seen, so a repeat or
            // a mix of them fails here.
            if (o.failures.kind != engine::FailurePlan::Kind::None)
                return fail("--fail-nth and --fail-from are given once, one of them");
            o.failures.kind
                = a == "--fail-nth" ? engine::FailurePlan::Kind::Nth : engine::FailurePlan::Kind::From;
            if (!value(v) || !parseWhole(v, o.failures.n) || o.failures.n < 1)
                return fail(a + " needs the number of an acquisition, from 1 up");
        } else {
            return fail("unknown argument " + engine::quoted(a));
        }
    }
    if (headless && offscreen)
        return fail("--headless and --offscreen exclude each other");
    bool injected = o.failures.kind != engine::FailurePlan::Kind::None;
    if (audit) {
        // A script name found here can only come from --script, since the "-" default is filled in
        // further down.
        if (check || monkey || headless || offscreen || !o.script.empty() || !o.trace.empty()
            || !o.record.empty() || injected)
            return fail("--audit-levels takes only --assets besides its folder");
        o.mode = Mode::AuditLevels;
        return o;
    }
    if (check) {
        if (injected)
            return fail("--check-assets takes no --fail-nth or --fail-from");
        o.mode = Mode::CheckAssets;
        return o;
    }
    if (monkey) {
        if (!headless)
            return fail("--monkey runs only with --headless");
        if (!o.script.empty())
            return fail("--monkey and --script exclude each other");
        if (!o.trace.empty() || !o.record.empty())
            return fail("--monkey runs without --trace and --record");
        if (o.failures.kind == engine::FailurePlan::Kind::From)
            return fail("--monkey takes --fail-nth, not --fail-from");
        o.mode = Mode::Monkey;
        return o;
    }
    o.mode = headless ? Mode::Headless : offscreen ? Mode::Offscreen : Mode::Window;
    // Only these two modes fall back to standard input; a window without --script keeps the empty
    // name, which means no script. A monkey run has returned by now and keeps it empty too.
    if ((headless || offscreen) && o.script.empty())
        o.script = "-";
    return o;
}

}
