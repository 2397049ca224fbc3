#!/usr/bin/env bash
# --help against the parser: every flag the parser takes (the flag literals of command_line.cpp)
# has a line of its own in the help, every flag the help names is taken by the parser, and a bad
# command line gets the synopsis and status 2.
#   usage: help_check.sh PROGRAM COMMAND_LINE_SOURCE
set -u
program="$1" source="$2"
failures=0
fail() {
    echo "$*"
    failures=$((failures + 1))
}

help=$("$program" --help)
status=$?
[ $status -eq 0 ] || fail "--help exits with $status"
[[ "$help" == "usage: letterhunt "* ]] || fail "--help does not begin with the synopsis"

# A described flag starts its line: "  --name ARG   what it does" (or "  --help, -h  ...").
described=$(sed -n 's/^  \(--[a-z-]*\).*/\1/p' <<<"$help" | sort -u)
parsed=$(grep -o '"--[a-z-]*"' "$source" | tr -d '"' | sort -u)
named=$(grep -o -- '--[a-z-]*' <<<"$help" | sort -u)
[ -n "$parsed" ] || fail "no flag literals found in $source"

for flag in $parsed; do
    grep -qx -- "$flag" <<<"$described" || fail "the parser takes $flag, but --help has no line for it"
done
for flag in $named; do
    grep -qx -- "$flag" <<<"$parsed" || fail "--help names $flag, which the parser does not take"
done

# A bad command line: the error, the synopsis and a pointer to --help, on standard error only.
out=$("$program" --no-such-flag 2>/dev/null)
err=$("$program" --no-such-flag 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "a bad command line exits with $status, not 2"
[ -z "$out" ] || fail "a bad command line prints to standard output: $out"
[[ "$err" == 'letterhunt: unknown argument "--no-such-flag"'$'\n''usage: letterhunt '* ]] \
    || fail "a bad command line prints: $err"
grep -q -- '--help says what each flag does' <<<"$err" || fail "a bad command line does not point to --help"

[ $failures -eq 0 ] && echo "help ok: $(wc -w <<<"$parsed") flags"
[ $failures -eq 0 ]
