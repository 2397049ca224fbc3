# What the window tests share, sourced by each: a scratch folder and its clean-up, a virtual X
# display, the game started in a window with its trace written, and waits on what the game writes
# there. Every wait is on the game's own lines or the window's own state, never a fixed sleep;
# the deadlines only keep a broken run from hanging.
#   usage (sourced): window_test_begin NAME PROGRAM ASSETS

# Sets program, assets, work (a scratch folder removed on exit) and trace (the game's trace
# file), with fail: say what went wrong, with the end of the trace and of standard error.
window_test_begin() {
    test_name="$1" program="$2" assets="$3"
    work="$(mktemp -d)"
    trace="$work/window.trace"
    xvfb="" wm="" game="" window=""
    : >"$trace"
    : >"$work/stderr"
    trap window_test_cleanup EXIT
}
window_test_cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
fail() {
    echo "$test_name: $*"
    if [ -s "$trace" ]; then
        echo "--- the window's trace so far:"
        tail -n 30 "$trace"
    fi
    if [ -s "$work/stderr" ]; then
        echo "--- the game's standard error:"
        tail -n 20 "$work/stderr"
    fi
    exit 1
}

# Xvfb on a free display number, which it writes once it is ready for clients; sets DISPLAY.
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    local deadline=$((SECONDS + 60))
    until [ -s "$work/display" ]; do
        [ $SECONDS -lt $deadline ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
        kill -0 "$xvfb" 2>/dev/null || fail "Xvfb stopped: $(cat "$work/xvfb.log")"
        sleep 0.05
    done
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# Starts the game in a window with the pack, its trace in $trace and any further arguments, and
# focuses its window; sets game and window. In a sanitizer build the window's process is not
# leak-checked: the X11 and GL libraries SDL loads for a real window keep memory past their
# unloading, where it can no longer be named. The same game is leak-checked offscreen and
# headless by the other tests.
start_game_window() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy \
        "$program" --assets "$assets" --trace "$trace" "$@" 2>"$work/stderr" &
    game=$!
    window=$(timeout 60 xdotool search --sync --name '^Letterhunt$' | head -n 1)
    [ -n "$window" ] || fail "no Letterhunt window appeared"
    xdotool windowfocus "$window"
}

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
# A click at a window point (origin top left).
click_px() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# A click at a design position (1024 x 768, origin bottom left) on the window of that size.
click() { click_px "$1" "$((768 - $2))"; }
# Clicks at design X Y until one more line with TEXT shows that the click landed: during a
# scene's fade the game takes no input, and the fade's end leaves no line, so the game's own
# answer to a click is the sign that it is listening. Each try waits for that answer a little.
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

# Ends the game from the title menu by the back key and checks it exits 0; then replays the
# session recorded with --record RECORDING headless and wants the window's trace line for line.
end_and_replay() {
    local recording="$1"
    xdotool key Escape
    wait_for "engine end" 1
    wait "$game"
    local status=$?
    game=""
    [ $status -eq 0 ] || fail "the game exited with $status: $(tail -n 5 "$work/stderr")"
    "$program" --headless --assets "$assets" --script "$recording" >"$work/replay.trace" 2>"$work/replay.err" \
        || fail "the replay failed: $(cat "$work/replay.err")"
    if ! diff -u "$trace" "$work/replay.trace" >"$work/diff"; then
        echo "--- the recording:"
        cat "$recording"
        echo "--- window trace against replay trace:"
        head -n 60 "$work/diff"
        fail "the replay's trace differs from the window's"
    fi
}
