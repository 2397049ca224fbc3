#!/usr/bin/env bash
# A real window under Xvfb, played with input from xdotool while --record and --trace write the
# session down; the recording, replayed with --headless --script, must give the same trace line
# for line. Every step waits on what the game writes to its trace file (a line it prints when the
# input has landed), never on a fixed sleep; the deadline only keeps a broken run from hanging.
#   usage: record_replay_check.sh PROGRAM ASSETS
set -u
source "$(dirname "${BASH_SOURCE[0]}")/window_test.sh"
window_test_begin record_replay_check "$1" "$2"
start_display
start_game_window --record "$work/session.script"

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
end_and_replay "$work/session.script"
echo "record_replay_check: $(wc -l <"$trace") trace lines and $(grep -c . "$work/session.script") recorded lines replay the same"
