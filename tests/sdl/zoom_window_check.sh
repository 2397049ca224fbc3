#!/usr/bin/env bash
# The view's zoom in a real window under Xvfb, driven by xdotool: the wheel zooms around the
# pointer, a right-button drag pans, `0` goes back to 1x, `+` zooms around the middle and an
# arrow key pans; after each, a click at the window point where a letter now shows finds it
# (the first one where, unmagnified, it would miss). None of it costs a point, and the session,
# recorded with --record, replays headless to the same trace. Every step waits on the game's own
# trace lines; X delivers the wheel, keys and drags before the click that follows them.
#   usage: zoom_window_check.sh PROGRAM ASSETS
set -u
source "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"
window_test_begin zoom_window_check "$1" "$2"
start_display
start_game_window --record "$work/session.script"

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
end_and_replay "$work/session.script"
echo "zoom_window_check: wheel, drag, keys and four letters found through the zoom; the recording replays the same"
