#!/usr/bin/env bash
# The libraries the program opens on first use (cmake/late_library.cmake) must not be among those
# the dynamic loader loads before main: none of them may be NEEDED in the program's dynamic
# section, or the title menu's first frame waits for them and every library behind them again.
#   usage: late_libraries_check.sh PROGRAM READELF
set -u
program="$1" readelf="$2"
failures=0
fail() {
    echo "FAIL $*"
    failures=$((failures + 1))
}

dynamic=$("$readelf" -d "$program") || {
    echo "FAIL cannot read the dynamic section of $program"
    exit 1
}
needed=$(sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p' <<<"$dynamic")
# What the program does link, so that a section read wrong cannot pass.
grep -q '^libSDL2-2\.0\.so' <<<"$needed" || fail "SDL2 is not among the NEEDED libraries: $(tr '\n' ' ' <<<"$needed")"
for library in SDL2_mixer mpg123 SDL2_ttf SDL2_image fontconfig zip; do
    if found=$(grep "^lib$library[-.]" <<<"$needed"); then
        fail "$found is linked; it is to be opened on first use"
    else
        echo "ok   lib$library is not linked"
    fi
done
[ $failures -eq 0 ]
