#!/usr/bin/env bash
# scripts/test's output, in a copy of the scripts whose default build tree holds a hand-written
# CTest file (real CTest runs it) and whose scripts/web and scripts/reliability are stand-ins:
# one line per suite with its counts, a failed test's whole output and none of a passing one's,
# the whole output in build/test.log, another command's log left alone, and a failing test
# making the script exit non-zero. dpkg-query and cmake are stand-ins: nothing to install or build.
#   usage: test_output_check.sh SCRIPTS_DIR
set -u
scripts="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset LETTERHUNT_LOG LETTERHUNT_LOG_NAME LETTERHUNT_INSTALLED
failures=0
fail() {
    echo "$*"
    failures=$((failures + 1))
}

tree="$work/tree" bin="$work/bin"
mkdir -p "$tree/scripts" "$tree/build/default" "$bin"
cp "$scripts/test" "$scripts/setup.sh" "$scripts/suites.sh" "$tree/scripts/"
printf '#!/bin/sh\necho "web stand-in: $*"\n' >"$tree/scripts/web"
printf '#!/bin/sh\necho "reliability stand-in"\n' >"$tree/scripts/reliability"
printf '#!/bin/sh\nprintf installed\n' >"$bin/dpkg-query"
printf '#!/bin/sh\necho "ninja: no work to do."\n' >"$bin/cmake"
chmod +x "$tree/scripts"/* "$bin"/*
touch "$tree/build/default/build.ninja"
echo "LETTERHUNT_TESTS:BOOL=ON" >"$tree/build/default/CMakeCache.txt"
echo "the game was played" >"$tree/build/play.log"

given_tests() { # the CTest file's test lines
    printf '%s\n' "$@" >"$tree/build/default/CTestTestfile.cmake"
}
run() {
    out=$(PATH="$bin:$PATH" bash "$tree/scripts/test" 2>&1)
    status=$?
}

given_tests 'add_test(quiet_one sh -c "echo all went well here")' \
    'add_test(failing_one sh -c "echo first line of the reason; echo second line of the reason; exit 3")' \
    'add_test(skipped_one sh -c "exit 77")' \
    'set_tests_properties(skipped_one PROPERTIES SKIP_RETURN_CODE 77)'
run
[ "$status" -ne 0 ] || fail "a failing test: scripts/test exited 0"
[[ "$out" == *"letterhunt: default tests: 1 of 3 failed in "*" s"* ]] || fail "a failing test: no counts line in"$'\n'"$out"
[[ "$out" == *"first line of the reason"$'\n'"second line of the reason"* ]] \
    || fail "a failing test: its output is not shown:"$'\n'"$out"
[[ "$out" == *"failing_one (Failed)"* ]] || fail "a failing test: CTest's list of failures is not shown"
[[ "$out" == *"all went well here"* ]] && fail "a failing test: a passing test's output is shown"
[[ "$out" == *"Start "* ]] && fail "a failing test: CTest's Start lines are shown:"$'\n'"$out"
[[ "$out" == *"web stand-in: --test"*"reliability stand-in"* ]] || fail "a failing test: the other suites did not run"
grep -q "quiet_one .*Passed" "$tree/build/test.log" 2>/dev/null || fail "a failing test: the log lacks the passing test's line"
[ "$(cat "$tree/build/play.log")" = "the game was played" ] || fail "scripts/test emptied the play log"

given_tests 'add_test(quiet_one sh -c "echo all went well here")' \
    'add_test(quiet_two sh -c "echo and here")' \
    'add_test(skipped_one sh -c "exit 77")' \
    'set_tests_properties(skipped_one PROPERTIES SKIP_RETURN_CODE 77)'
run
[ "$status" -eq 0 ] || fail "all passing: status $status"$'\n'"$out"
expected="letterhunt: default tests: 2 passed, 1 skipped in 0 s
web stand-in: --test
reliability stand-in"
# The seconds are whatever they were.
[ "$(sed -E 's/ in [0-9]+ s$/ in 0 s/' <<<"$out")" = "$expected" ] \
    || fail "all passing: printed"$'\n'"$out"$'\n'"instead of"$'\n'"$expected"

given_tests
run
[ "$status" -ne 0 ] || fail "no tests at all: scripts/test exited 0"

[ $failures -eq 0 ] && echo "test output ok"
[ $failures -eq 0 ]
