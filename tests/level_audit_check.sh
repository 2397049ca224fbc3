#!/usr/bin/env bash
# --audit-levels on the default pack: the report it writes is the one checked in as
# docs/level-audit.md (scripts/screenshots regenerates that and its pictures), every level has
# its picture, at 2x at least half the letters reach 48 dp on the smaller phone, and a folder
# that cannot be written to is a message and status 1.
#   usage: level_audit_check.sh PROGRAM ASSETS CHECKED_IN_REPORT
set -u
program="$1" assets="$2" checked_in="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "$*"
    failures=$((failures + 1))
}

"$program" --audit-levels "$work/out" --assets "$assets" >"$work/stdout" 2>"$work/stderr"
status=$?
[ $status -eq 0 ] || fail "--audit-levels exits with $status: $(cat "$work/stderr")"
grep -q '^level audit: 10 levels, [0-9]* letters flagged, 0 unreachable; report in ' "$work/stdout" \
    || fail "unexpected summary: $(cat "$work/stdout")"
if ! diff -u "$checked_in" "$work/out/audit.md" >"$work/diff"; then
    head -n 40 "$work/diff"
    fail "the audit differs from $checked_in (scripts/screenshots writes it anew)"
fi
# Magnified 2x, at least half the letters reach 48 dp on the smaller phone.
line=$(grep '^- 1280x720 phone, 320 dpi: ' "$work/out/audit.md")
at2=$(sed -n 's/.*, \([0-9]*\) at 2x.*/\1/p' <<<"$line")
total=$(sed -n 's/^Letters at 48 dp or more, of \([0-9]*\),.*/\1/p' "$work/out/audit.md")
[ -n "$at2" ] && [ -n "$total" ] && [ $((at2 * 2)) -ge "$total" ] \
    || fail "at 2x too few letters reach 48 dp on the 1280x720 phone: ${line:-no zoom line}"
for n in $(seq 1 10); do
    picture="$work/out/level-$n.png"
    [ "$(head -c 8 "$picture" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
        || fail "level-$n.png is missing or not a PNG"
done

: >"$work/file"
"$program" --audit-levels "$work/file/sub" --assets "$assets" >/dev/null 2>"$work/stderr"
status=$?
[ $status -eq 1 ] || fail "an unwritable folder exits with $status, not 1"
grep -q "cannot write" "$work/stderr" || fail "an unwritable folder says: $(cat "$work/stderr")"

"$program" --audit-levels "$work/out" --headless >/dev/null 2>&1
[ $? -eq 2 ] || fail "--audit-levels with --headless is not a bad command line"

[ $failures -eq 0 ] && echo "level audit: the report matches $(basename "$checked_in"), 10 pictures"
exit $((failures > 0))
