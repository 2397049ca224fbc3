#!/usr/bin/env bash
# Scripts and screenshots that cannot be read or written: each case must end with its status and
# a message saying what was wrong, never status 0 in silence.
#   usage: script_files_check.sh PROGRAM ASSETS [offscreen]
set -u
program="$1" assets="$2" offscreen="${3:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir "$work/folder"
yes '# a comment' | head -c 17M >"$work/large.script"
printf 'start\nscreenshot %s\n' "$work/no-such-folder/shot.png" >"$work/missing-folder.script"
printf 'start\nscreenshot /dev/full\necho after\n' >"$work/full.script"
printf 'start\nscreenshot %s\n' "$work/shot.png" >"$work/good.script"

# description | mode | script argument | standard input | status | message (an extended regex)
cases=(
    "a folder as the script|--headless|$work/folder|/dev/null|1|the script \".*folder\" is not a regular file"
    "a device as the script|--headless|/dev/zero|/dev/null|1|the script \"/dev/zero\" is not a regular file"
    "a script that does not exist|--headless|$work/none|/dev/null|1|cannot read the script \".*none\""
    "a script over 16 MiB|--headless|$work/large.script|/dev/null|1|large.script\" is larger than 16 MiB"
    "an endless line on standard input|--headless|-|/dev/zero|2|<stdin>:1: the line is longer than 65536 bytes"
    "over 16 MiB on standard input|--headless|-|$work/large.script|1|<stdin> is larger than 16 MiB"
)
if [ "$offscreen" = offscreen ]; then
    cases+=(
        "a screenshot into a missing folder|--offscreen|$work/missing-folder.script|/dev/null|1|missing-folder.script:2: could not write the screenshot \".*no-such-folder/shot.png\": "
        "a screenshot onto a full device|--offscreen|$work/full.script|/dev/null|1|full.script:2: could not write the screenshot \"/dev/full\": "
        "a screenshot that can be written|--offscreen|$work/good.script|/dev/null|0|^$"
    )
fi

for row in "${cases[@]}"; do
    IFS='|' read -r what mode script input want pattern <<<"$row"
    err=$(SDL_AUDIODRIVER=dummy "$program" "$mode" --assets "$assets" --script "$script" <"$input" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne "$want" ]; then
        echo "FAIL $what: status $status, expected $want; stderr: ${err:0:300}"
        failures=$((failures + 1))
    elif ! grep -Eq -- "$pattern" <<<"$err"; then
        echo "FAIL $what: stderr does not match /$pattern/: ${err:0:300}"
        failures=$((failures + 1))
    else
        echo "ok   $what"
    fi
done
[ "$offscreen" != offscreen ] || [ -s "$work/shot.png" ] || {
    echo "FAIL the screenshot that could be written is not there"
    failures=$((failures + 1))
}
[ $failures -eq 0 ]
