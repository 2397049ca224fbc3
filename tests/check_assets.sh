#!/usr/bin/env bash
# --check-assets on the generated pack and on copies with one file missing or broken: the good
# pack passes, and each fault gives its own line naming the file and exit status 1.
set -u
program="$1" pack="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

out=$("$program" --check-assets "$pack")
[ $? -eq 0 ] && [ "$out" = "assets ok: 111 files" ] || { echo "the generated pack: $out"; failures=$((failures + 1)); }

# The same pack as an app-package archive passes too; a cut-off copy of it is named as such.
out=$("$program" --check-assets "$pack.zip")
[ $? -eq 0 ] && [ "$out" = "assets ok: 111 files" ] || { echo "the generated archive: $out"; failures=$((failures + 1)); }
head -c 100000 "$pack.zip" > "$work/cut.zip"
out=$("$program" --check-assets "$work/cut.zip")
[ $? -eq 1 ] && [[ "$(head -1 <<<"$out")" == "assets: cannot open the archive $work/cut.zip"* ]] \
    || { echo "a cut-off archive: $out" | head -3; failures=$((failures + 1)); }

# fault: what is done to the copy | the line expected
cases=(
    "rm bg.png|missing asset: bg.png"
    "echo broken > A.png|broken asset: A.png is not a readable PNG picture"
    "echo broken > 'Button Tap.wav'|broken asset: Button Tap.wav is not a WAV sound"
    "echo broken > BGM.mp3|broken asset: BGM.mp3 is not an MP3 sound"
    "echo '<plist><dict>' > Right_click.plist|broken asset: Right_click.plist is not a particle definition"
    "rm hint_particle.png|broken asset: hideen_obj_hint_partical.plist names the texture hint_particle.png, which is missing or not a PNG"
)
for c in "${cases[@]}"; do
    fault="${c%%|*}" expected="${c#*|}"
    rm -rf "$work/pack" && cp -r "$pack" "$work/pack"
    (cd "$work/pack" && eval "$fault")
    out=$("$program" --check-assets "$work/pack")
    status=$?
    if [ $status -ne 1 ] || [ "$(grep -c . <<<"$out")" -ne 1 ] || [[ "$out" != "$expected"* ]]; then
        echo "after \"$fault\": status $status, output:"; echo "$out"
        failures=$((failures + 1))
    fi
done
echo "$(( ${#cases[@]} + 3 - failures )) passed, $failures failed"
[ $failures -eq 0 ]
