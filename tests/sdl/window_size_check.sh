#!/usr/bin/env bash
# A real window under Xvfb with a window manager (openbox, which does what a desktop's does with
# a fullscreen request), keyed and resized by xdotool: F11 and Alt+Enter each take the window to
# the screen's size and back, the game going neither to the background nor anywhere else; a
# resize below the smallest window is held at it, one above it is taken. Every step waits on the
# window's own size or the game's trace, never on a fixed sleep; the deadline only keeps a broken
# run from hanging.
#   usage: window_size_check.sh PROGRAM ASSETS
set -u
source "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"
window_test_begin window_size_check "$1" "$2"
start_display
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm=$!
# The window manager is ready once it has claimed the screen (its check window on the root).
deadline=$((SECONDS + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    [ $SECONDS -lt $deadline ] || fail "openbox did not start: $(cat "$work/wm.log")"
    kill -0 "$wm" 2>/dev/null || fail "openbox stopped: $(cat "$work/wm.log")"
    sleep 0.05
done

start_game_window

size() { xwininfo -id "$window" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'; }
# Waits until the window is W x H.
wait_size() {
    local deadline=$((SECONDS + 30))
    while [ "$(size)" != "$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "$2: the window stayed $(size), not $1"
        kill -0 "$game" 2>/dev/null || fail "$2: the game stopped"
        sleep 0.02
    done
}
wait_for "scene HelloWorld none" 1
wait_size 1024x768 "at the start"
pauses=$(count "engine pause")

# Each case: the keys, then the size they lead to.
while read -r keys want; do
    xdotool key "$keys"
    wait_size "$want" "after $keys"
done <<'CASES'
F11 1280x1024
F11 1024x768
alt+Return 1280x1024
alt+Return 1024x768
alt+KP_Enter 1280x1024
F11 1024x768
CASES
[ "$(count "engine pause")" -eq "$pauses" ] || fail "going fullscreen and back paused the game"

while read -r asked want; do
    xdotool windowsize "$window" ${asked/x/ }
    wait_size "$want" "a resize to $asked"
done <<'CASES'
100x80 320x240
700x500 700x500
300x600 320x600
CASES

# The game still plays: Escape on the title ends it.
xdotool key Escape
wait_for "engine end" 1
wait "$game"
status=$?
game=""
[ $status -eq 0 ] || fail "the game exited with $status"
echo "window_size_check: fullscreen by F11 and Alt+Enter and back, and the smallest window, hold"
