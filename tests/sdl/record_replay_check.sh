#!/usr/bin/env bash
# A real window under Xvfb, played with input from xdotool while --record and --trace write the
# session down; the recording, replayed with --headless --script, must give the same trace line
# for line. Every step waits on what the game writes to its trace file (a line it prints when the
# input has landed), never on a fixed sleep; the deadline only keeps a broken run from hanging.
#   usage: record_replay_check.sh PROGRAM ASSETS
set -u
program="$1" assets="$2"
work="$(mktemp -d)"
xvfb="" game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "record_replay_check: $*"
    if [ -f "$work/window.trace" ]; then
        echo "--- the window's trace so far:"
        tail -n 30 "$work/window.trace"
    fi
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/x_display.sh"
start_display "$work"

trace="$work/window.trace"
: >"$trace"
# In a sanitizer build the window's process is not leak-checked: the X11 and GL libraries SDL
# loads for a real window keep memory past their unloading, where it can no longer be named.
# The same game is leak-checked offscreen and headless by the other tests.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
    "$program" --assets "$assets" --record "$work/session.script" --trace "$trace" 2>"$work/stderr" &
game=$!
window=$(timeout 60 xdotool search --sync --name '^Letterhunt$' | head -n 1)
[ -n "$window" ] || fail "no Letterhunt window appeared"
xdotool windowfocus "$window"

count() { grep -c -F -- "$1" "$trace"; }
# Waits until the trace holds at least N lines with TEXT.
wait_for() {
    local text="$1" want="$2"
    local deadline=$((SECONDS + 60))
    while [ "$(count "$text")" -lt "$want" ]; do
        [ $SECONDS -lt $deadline ] || fail "no line \"$text\" (wanted $want of them)"
        kill -0 "$game" 2>/dev/null || fail "the game stopped while waiting for \"$text\""
        sleep 0.02
    done
}
# A click at a design position (1024 x 768, origin bottom left) on the window of that size.
click() { xdotool mousemove --window "$window" "$1" "$((768 - $2))" click 1; }
# Clicks at X Y until one more line with TEXT shows that the click landed: during a scene's
# fade the game takes no input, and the fade's end leaves no line, so the game's own answer
# to a click is the sign that it is listening. Each try waits for that answer a little while.
click_until() {
    local x="$1" y="$2" text="$3"
    local want=$(($(count "$text") + 1))
    local tries=0
    while [ "$(count "$text")" -lt "$want" ]; do
        tries=$((tries + 1))
        [ $tries -le 200 ] || fail "clicks at $x $y never gave \"$text\""
        kill -0 "$game" 2>/dev/null || fail "the game stopped while clicking at $x $y"
        click "$x" "$y"
        for _ in $(seq 25); do
            [ "$(count "$text")" -ge "$want" ] && break
            sleep 0.02
        done
    done
}

wait_for "scene HelloWorld none" 1
click_until 482 229 "scene LevelScene fade 1.0"            # play
click_until 512 340 "log x==>512.000000,y==>340.000000"    # the level select listens
click_until 150 456 "scene LevelScene1 fade 1.0"           # level 1
click_until 300 600 "log faluse no objects found"          # a miss, once the level listens
click_until 975 353 "log right count is 1"                 # the letter A
click_until 23 288 "log right count is 2"                  # the letter B
click_until 500 650 "log faluse no objects found"          # a second miss
click_until 523 42 "log display hint"                      # the hint button
click_until 136 42 "engine pause"                          # the pause prompt
click_until 350 345 "log clicked Resume popup"             # its play item
# The focus moves to the root window and back: background, then foreground.
pauses=$(count "engine pause")
xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ { print $4 }')"
wait_for "engine pause" $((pauses + 1))
resumes=$(count "engine resume")
xdotool windowfocus "$window"
wait_for "engine resume" $((resumes + 1))
# Escape is the back key: the level goes to the title menu, which then ends the game.
titles=$(count "scene HelloWorld none")
xdotool key Escape
wait_for "scene HelloWorld none" $((titles + 1))
click_until 60 700 "log x==>60.000000,y==>700.000000"      # the title menu listens
xdotool key Escape
wait_for "engine end" 1
wait "$game"
status=$?
game=""
[ $status -eq 0 ] || fail "the game exited with $status: $(tail -n 5 "$work/stderr")"

"$program" --headless --assets "$assets" --script "$work/session.script" >"$work/replay.trace" 2>"$work/replay.err" \
    || fail "the replay failed: $(cat "$work/replay.err")"
if ! diff -u "$trace" "$work/replay.trace" >"$work/diff"; then
    echo "--- the recording:"
    cat "$work/session.script"
    echo "--- window trace against replay trace:"
    head -n 60 "$work/diff"
    fail "the replay's trace differs from the window's"
fi
echo "record_replay_check: $(wc -l <"$trace") trace lines and $(grep -c . "$work/session.script") recorded lines replay the same"
