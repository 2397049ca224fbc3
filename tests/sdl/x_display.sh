# Starts the virtual X display of a window test: Xvfb on a free display number, which it writes once
# it is ready for clients. Sets DISPLAY, and xvfb to the server's process id for the caller's
# clean-up; calls the caller's fail when the server does not come up within a minute.
#   usage (sourced): start_display WORKDIR
start_display() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    xvfb=$!
    local deadline=$((SECONDS + 60))
    until [ -s "$1/display" ]; do
        [ $SECONDS -lt $deadline ] || fail "Xvfb did not start: $(cat "$1/xvfb.log")"
        kill -0 "$xvfb" 2>/dev/null || fail "Xvfb stopped: $(cat "$1/xvfb.log")"
        sleep 0.05
    done
    export DISPLAY=":$(head -n 1 "$1/display")"
}
