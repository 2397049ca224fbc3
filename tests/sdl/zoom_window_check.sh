#!/usr/bin/env bash
# The view's zoom in a real window under Xvfb, driven by xdotool: the wheel zooms around the
# pointer, a right-button drag pans, `0` goes back to 1x, `+` zooms around the middle and an
# arrow key pans; after each, a click at the window point where a letter now shows finds it
# (the first one where, unmagnified, it would miss). None of it costs a point, and the session,
# recorded with --record, replays headless to the same trace. Every step waits on the game's own
# trace lines; X delivers the wheel, keys and drags before the click that follows them.
#   usage: zoom_window_check.sh PROGRAM ASSETS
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
    echo "zoom_window_check: $*"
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
# Not leak-checked in a sanitizer build, as in record_replay_check.sh.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
    "$program" --assets "$assets" --record "$work/session.script" --trace "$trace" 2>"$work/stderr" &
game=$!
window=$(timeout 60 xdotool search --sync --name '^Letterhunt$' | head -n 1)
[ -n "$window" ] || fail "no Letterhunt window appeared"
xdotool windowfocus "$window"

count() { grep -c -F -- "$1" "$trace"; }
wait_for() {
    local text="$1" want="$2"
    local deadline=$((SECONDS + 60))
    while [ "$(count "$text")" -lt "$want" ]; do
        [ $SECONDS -lt $deadline ] || fail "no line \"$text\" (wanted $want of them)"
        kill -0 "$game" 2>/dev/null || fail "the game stopped while waiting for \"$text\""
        sleep 0.02
    done
}
# Window points (origin top left) of the 1024 x 768 window.
click_px() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# Clicks at design X Y until one more line with TEXT shows the game listens (see
# record_replay_check.sh): only for the steps before the view is touched.
click_until() {
    local x="$1" y="$2" text="$3"
    local want=$(($(count "$text") + 1))
    local tries=0
    while [ "$(count "$text")" -lt "$want" ]; do
        tries=$((tries + 1))
        [ $tries -le 200 ] || fail "clicks at $x $y never gave \"$text\""
        click_px "$x" "$((768 - y))"
        for _ in $(seq 25); do
            [ "$(count "$text")" -ge "$want" ] && break
            sleep 0.02
        done
    done
}
# One click at a window point, once the level listens: it must find the next letter.
find_at() {
    local found="right count is $1"
    local taps=$(($(count "log x==>") + 1))
    click_px "$2" "$3"
    wait_for "log x==>" "$taps"
    [ "$(count "$found")" -ge 1 ] || fail "the click at $2 $3 ($4) found no letter"
}

wait_for "scene HelloWorld none" 1
click_until 482 229 "scene LevelScene fade 1.0"
click_until 512 340 "log x==>512.000000,y==>340.000000"
click_until 150 456 "scene LevelScene1 fade 1.0"
click_until 300 600 "log faluse no objects found"
misses=$(count "log faluse no objects found")

# Four wheel notches up with the pointer on the A (design 975 353): 1.25^4 = 2.44x around it.
# 40 pixels to its right is outside its box unmagnified, inside it now.
xdotool mousemove --window "$window" 975 415 click 4 click 4 click 4 click 4
find_at 1 1015 415 "beside the A, magnified by the wheel"
# A right-button drag 100 pixels to the right moves the picture with it: the G shows there.
xdotool mousemove --window "$window" 500 400 mousedown 3 mousemove --window "$window" 600 400 mouseup 3
find_at 2 911 408 "the G, panned by a right drag"
# 0: back to 1x, the C at its own place.
xdotool key 0
find_at 3 487 397 "the C at 1x"
# + three times (1.95x around the middle), then one step right: the U.
xdotool key plus plus plus Right
find_at 4 675 443 "the U, zoomed by + and panned by an arrow key"
[ "$(count "log faluse no objects found")" -eq "$misses" ] || fail "a view gesture cost a point"

titles=$(count "scene HelloWorld none")
xdotool key Escape
wait_for "scene HelloWorld none" $((titles + 1))
click_until 60 700 "log x==>60.000000,y==>700.000000"
xdotool key Escape
wait_for "engine end" 1
wait "$game"
status=$?
game=""
[ $status -eq 0 ] || fail "the game exited with $status: $(tail -n 5 "$work/stderr")"

"$program" --headless --assets "$assets" --script "$work/session.script" >"$work/replay.trace" 2>"$work/replay.err" \
    || fail "the replay failed: $(cat "$work/replay.err")"
if ! diff -u "$trace" "$work/replay.trace" >"$work/diff"; then
    head -n 60 "$work/diff"
    fail "the replay's trace differs from the window's"
fi
echo "zoom_window_check: wheel, drag, keys and four letters found through the zoom; the recording replays the same"
