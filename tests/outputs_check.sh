#!/usr/bin/env bash
# What the program writes, through its command line: outputs that cannot be written end the run
# with one message and status 1; an output that is the same file as an input or another output
# is refused before anything is written; a recording replays to the same trace; a long printed
# run holds its trace lines in no memory; a start with no display says one line, its own; a
# script read from a terminal is announced.
#   usage: outputs_check.sh PROGRAM ASSETS ARCHIVE [window]
set -u
program="$1" assets="$2" archive="$3" window="${4:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

printf 'tap 500 300\nwait 1\ndump\n' >s.txt
cp "$archive" mine.zip
ln -s s.txt link.txt

# Runs "$@" with standard output to $out ("closed": none) and input from $in; sets status, err
# (standard error) and lines (its line count).
run() {
    if [ "$out" = closed ]; then
        err=$("$@" <"$in" 2>&1 >&-)
    else
        err=$("$@" <"$in" 2>&1 >"$out")
    fi
    status=$?
    lines=$(printf '%s' "$err" | grep -c '')
}

# description | standard output | standard input | status | message (an extended regex) | arguments
cases=(
    "standard output full|/dev/full|/dev/null|1|^letterhunt: standard output could not be written \(No space left on device\)$|--headless --assets $assets --script s.txt"
    "trace file full|/dev/null|/dev/null|1|^letterhunt: the trace file \"/dev/full\" could not be written further \(No space left on device\)$|--headless --assets $assets --script s.txt --trace /dev/full"
    "recording full|/dev/null|/dev/null|1|^letterhunt: the recording could not be written further \(No space left on device\)$|--headless --assets $assets --script s.txt --record /dev/full"
    "asset check into a full device|/dev/full|/dev/null|1|^letterhunt: standard output could not be written|--check-assets $assets"
    "monkey into a full device|/dev/full|/dev/null|1|^letterhunt: standard output could not be written|--headless --monkey 20 --assets $assets"
    "help into a full device|/dev/full|/dev/null|1|^letterhunt: standard output could not be written|--help"
    "standard output closed|closed|/dev/null|1|^letterhunt: standard output could not be written|--help"
    "recording over the script|/dev/null|/dev/null|2|^letterhunt: --record \"s.txt\" is the same file as --script \"s.txt\": writing it would destroy that input|--headless --assets $assets --script s.txt --record s.txt"
    "trace over the script, by another path|/dev/null|/dev/null|2|^letterhunt: --trace \"./s.txt\" is the same file as --script \"s.txt\"|--headless --assets $assets --script s.txt --trace ./s.txt"
    "recording over the script, through a link|/dev/null|/dev/null|2|^letterhunt: --record \"s.txt\" is the same file as --script \"link.txt\"|--headless --assets $assets --script link.txt --record s.txt"
    "recording over the asset archive|/dev/null|/dev/null|2|^letterhunt: --record \"mine.zip\" is the same file as --assets \"mine.zip\"|--headless --assets mine.zip --script s.txt --record mine.zip"
    "trace over standard input|/dev/null|s.txt|2|^letterhunt: --trace \"s.txt\" is the same file as standard input|--headless --assets $assets --trace s.txt"
    "trace and recording into one new file|/dev/null|/dev/null|2|^letterhunt: --trace \"new.txt\" and --record \"./new.txt\" are the same file|--headless --assets $assets --script s.txt --trace new.txt --record ./new.txt"
    "trace into standard output's file|out.txt|/dev/null|2|^letterhunt: standard output and --trace \"out.txt\" are the same file|--headless --assets $assets --script s.txt --trace out.txt"
    "both outputs to /dev/null|/dev/null|/dev/null|0|^$|--headless --assets $assets --script s.txt --trace /dev/null --record /dev/null"
)
for row in "${cases[@]}"; do
    IFS='|' read -r what out in want pattern arguments <<<"$row"
    # shellcheck disable=SC2086
    run "$program" $arguments
    if [ "$status" -ne "$want" ]; then
        fail "$what: status $status, expected $want; stderr: ${err:0:300}"
    elif ! grep -Eq -- "$pattern" <<<"$err"; then
        fail "$what: stderr does not match /$pattern/: ${err:0:300}"
    elif [ "$want" -ne 0 ] && [ "$lines" -ne 1 ]; then
        fail "$what: $lines lines on stderr, expected one: ${err:0:300}"
    else
        echo "ok   $what"
    fi
done
[ "$(cat s.txt)" = "$(printf 'tap 500 300\nwait 1\ndump')" ] || fail "the script was changed"
cmp -s mine.zip "$archive" || fail "the asset archive was changed"
[ ! -e new.txt ] || fail "a refused output was made"

# Recordings that replay: the replay's trace equals the recorded run's, line for line.
# description | script (printf format)
recordings=(
    "a day of frames and one more|frames 5184000\nframes 1\ntap 500 300\n"
    "two days of frames and one more|frames 5184000\nframes 5184000\nframes 1\necho after\n"
    "window points far off a tiny window|size 1 1\ntap-px 1000 1000\ntap-px -100000 100000\ntap-px 0.5 0.5\n"
    "window points at the range's ends|size 16384 16384\ntap-px 100000 -100000\ntap-px -100000 100000\n"
    "design positions at the range's ends|size 1366 768\ntap 100000 -100000\ndown -100000 100000\nmove 99999.5 0\nup 0.25 767.9\n"
)
for row in "${recordings[@]}"; do
    IFS='|' read -r what script <<<"$row"
    # shellcheck disable=SC2059
    printf "$script" >session.script
    "$program" --headless --assets "$assets" --script session.script --record replay.script >first.trace 2>first.err
    recorded=$?
    "$program" --headless --assets "$assets" --script replay.script >second.trace 2>second.err
    replayed=$?
    if [ $recorded -ne 0 ]; then
        fail "$what: the recorded run exits $recorded: $(head -c 300 first.err)"
    elif [ $replayed -ne 0 ]; then
        fail "$what: the replay exits $replayed: $(head -c 300 second.err)"
    elif ! cmp -s first.trace second.trace; then
        fail "$what: the replay's trace differs: $(diff first.trace second.trace | head -5)"
    else
        echo "ok   $what replays"
    fi
done

# A long run of dump lines printed as it goes holds none of them: its resident memory stays far
# below what keeping them would take (about 350 MiB for these 200,000 dumps).
yes dump | head -n 200000 >dumps.script
# A sanitizer build holds freed memory back in quarantine, where it still counts as resident;
# the run turns that off (the setting means nothing to other builds).
peak=$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0" python3 - "$program" "$assets" <<'EOF'
import resource, subprocess, sys
run = subprocess.run([sys.argv[1], "--headless", "--assets", sys.argv[2], "--script", "dumps.script"],
                     stdout=subprocess.DEVNULL)
print(run.returncode, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024)
EOF
)
read -r peakStatus peakMiB <<<"$peak"
if [ "${peakStatus:-x}" != 0 ]; then
    fail "the run of 200,000 dumps exits ${peakStatus:-?}"
elif [ "$peakMiB" -gt 160 ]; then
    fail "the run of 200,000 dumps reached $peakMiB MiB of resident memory"
else
    echo "ok   200,000 dumps in $peakMiB MiB"
fi

# A script typed at a terminal is announced once; piped in, nothing is said.
said=$(python3 - "$program" "$assets" <<'EOF'
import os, subprocess, sys
main, side = os.openpty()
game = subprocess.Popen([sys.argv[1], "--headless", "--assets", sys.argv[2]], stdin=side,
                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
os.close(side)
os.write(main, b"echo typed\n\x04")
_, err = game.communicate()
sys.stdout.write("%d %s" % (game.returncode, err.decode()))
EOF
)
[ "$said" = "0 letterhunt: reading a script from standard input, one command a line; end it with Ctrl-D" ] \
    || fail "a script from a terminal: $said"
piped=$(echo "echo piped" | "$program" --headless --assets "$assets" 2>&1 >/dev/null)
[ -z "$piped" ] || fail "a piped script: $piped"

# With no display at all, a window's start says one line, the program's own.
if [ "$window" = window ]; then
    # In a sanitizer build the leak check stays off here: the video drivers SDL tries and unloads
    # keep memory past their unloading, where it can no longer be named, and its report would be
    # more lines than the one this case is about.
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        "$program" --assets "$assets" 2>&1 >/dev/null)
    status=$?
    if [ $status -ne 1 ] || [[ "$err" != "letterhunt: no display to show a window on"* ]] \
        || [ "$(printf '%s' "$err" | grep -c '')" -ne 1 ]; then
        fail "no display: status $status, stderr: ${err:0:300}"
    else
        echo "ok   no display: one line"
    fi
fi
[ $failures -eq 0 ]
