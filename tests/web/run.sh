#!/usr/bin/env bash
# The browser build's tests, after scripts/web has built it:
# - every script of tests/scripts and the asset check give byte for byte the same output and
#   exit status under node (build/web-node/letterhunt.js) as the native program, and the asset
#   check's own test passes under node;
# - a 20,000-event monkey passes under node, with the native program's output;
# - the page's cut-down font draws every label as the whole font does (font_check.cpp);
# - the page in headless Chromium (tests/web/browser_test.js), screenshots in build/web/screenshots/;
# - how the page comes to the browser (tests/web/loading_test.js): the title's files first, the
#   rest after, offline play from the service worker, the install check;
# - level 1 entered with its picture decoded by the page and uploaded before the level's first
#   frame, one large picture a frame (tests/web/entry_test.js).
#
#   tests/web/run.sh ROOT
set -u
root="$1"
native="$root/build/default/letterhunt"
assets="$root/build/default/assets"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The node program behind the same command line as the native one, run as anyone would type it.
node_program="$work/letterhunt-node"
printf '#!/bin/sh\nexec node %q "$@"\n' "$root/build/web-node/letterhunt.js" >"$node_program"
chmod +x "$node_program"

passed=0 failed=0
result() {
    if [ "$1" -eq 0 ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL $2"
    fi
}

# Runs the same arguments through both programs; the same output, errors and status (the
# monkey's line of how fast it ran aside).
same() {
    local what="$1"
    shift
    (cd "$work" && "$native" "$@" >native.out 2>native.err; echo $? >native.status)
    (cd "$work" && "$node_program" "$@" >node.out 2>node.err; echo $? >node.status)
    local ok=0 part
    sed -i -E 's/ in [0-9.]+ s \([0-9]+ events\/s\)/ in (time)/' "$work/native.out" "$work/node.out"
    sed -i '/sounds are checked by their headers only/d' "$work/node.err"
    for part in out err status; do
        if ! cmp -s "$work/native.$part" "$work/node.$part"; then
            ok=1
            echo "---- $what: standard $part differs (native, then node) ----"
            diff "$work/native.$part" "$work/node.$part" | head -20
        fi
    done
    result $ok "$what: node and native differ"
}

echo "letterhunt: the browser build's tests"
count=0
for script in "$root"/tests/scripts/*.script; do
    # A script's own further arguments ("#args ..." lines), as its test passes them.
    read -r -a extra <<<"$(sed -n 's/^#args //p' "$script" | tr '\n' ' ')"
    for pack in "$assets" "$assets.zip"; do
        same "$(basename "$script") on $(basename "$pack")" --headless --assets "$pack" "${extra[@]}" --script "$script"
    done
    count=$((count + 1))
done
echo "scripts: $count scripts, each on the folder and the archive"

# The node program has no audio device for the mixer: it says so once and checks sounds by
# their headers; everything else it says must be the native program's.
same "the asset check of the folder" --check-assets "$assets"
same "the asset check of the archive" --check-assets "$assets.zip"
bash "$root/tests/check_assets.sh" "$node_program" "$assets" >"$work/check.out" 2>&1
status=$?
[ $status -eq 0 ] || cat "$work/check.out"
result $status "the asset check's test under node"

same "a 20,000-event monkey" --headless --assets "$assets" --monkey 20000 --seed 1
grep -q . "$work/node.out" "$work/node.err" && [ "$(cat "$work/node.status")" = 0 ]
result $? "the monkey under node"

# The font the page sends, cut down by pack.js, against the one it was cut from.
whole_font=$(sed -n 's/^LETTERHUNT_WEB_FONT:FILEPATH=//p' "$root/build/web-cmake/CMakeCache.txt")
node "$root/build/web-node/font_check.js" "$whole_font" "$root/build/web/fonts/$(basename "$whole_font")" \
    >"$work/font.out" 2>&1
status=$?
[ $status -eq 0 ] || cat "$work/font.out"
result $status "the page's font draws the labels as the whole font"

# The page in a real browser. puppeteer-core drives the system's Chromium; it never downloads a
# browser of its own.
modules="$root/build/web-test"
if [ ! -d "$modules/node_modules/puppeteer-core" ]; then
    mkdir -p "$modules"
    echo '{ "private": true }' >"$modules/package.json"
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --loglevel=error puppeteer-core@24) \
        >"$work/npm.log" 2>&1 || { cat "$work/npm.log"; echo "letterhunt: cannot install puppeteer-core from npm" >&2; }
fi
rm -rf "$root/build/web/screenshots"
NODE_PATH="$modules/node_modules" node "$root/tests/web/browser_test.js" "$root/build/web" "$root/build/web/screenshots"
result $? "the page in Chromium"
NODE_PATH="$modules/node_modules" node "$root/tests/web/loading_test.js" "$root/build/web"
result $? "the page's loading in Chromium"
NODE_PATH="$modules/node_modules" node "$root/tests/web/entry_test.js" "$root/build/web"
result $? "level entry in Chromium"

echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
