#!/usr/bin/env bash
# --check-assets on the generated pack and on copies with one file missing or broken: the good
# pack passes, and each fault gives its own line naming the file and exit status 1. Pictures and
# sounds are decoded in full, so damage past their headers counts; a location that does not exist
# is one line.
set -u
program="$1" pack="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

out=$("$program" --check-assets "$pack" 2>"$work/check.err")
[ $? -eq 0 ] && [ "$out" = "assets ok: 111 files" ] || { echo "the generated pack: $out"; failures=$((failures + 1)); }
# A program that cannot open the mixer (the node build has no audio device) says so once and
# checks sounds by their headers only; the cases only the mixer can tell are then left out.
mixer=yes
grep -q "sounds are checked by their headers only" "$work/check.err" && mixer=no

# The same pack as an app-package archive passes too; a cut-off copy of it is named as such.
out=$("$program" --check-assets "$pack.zip")
[ $? -eq 0 ] && [ "$out" = "assets ok: 111 files" ] || { echo "the generated archive: $out"; failures=$((failures + 1)); }
head -c 100000 "$pack.zip" > "$work/cut.zip"
out=$("$program" --check-assets "$work/cut.zip")
[ $? -eq 1 ] && [[ "$(head -1 <<<"$out")" == "assets: cannot open the archive $work/cut.zip"* ]] \
    || { echo "a cut-off archive: $out" | head -3; failures=$((failures + 1)); }

# A location that holds nothing is one line, whatever the catalogue holds.
for c in "$work/none|assets: the folder $work/none does not exist" \
    "$work/none.zip|assets: the archive $work/none.zip does not exist" \
    "/dev/null|assets: /dev/null is neither a folder nor a zip archive"; do
    location="${c%%|*}" expected="${c#*|}"
    out=$("$program" --check-assets "$location")
    [ $? -eq 1 ] && [ "$out" = "$expected" ] || { echo "--check-assets $location: $out" | head -3; failures=$((failures + 1)); }
done

# Damage done to files, in Python: hurt FILE HOW.
hurt() {
    python3 - "$@" <<'PY'
import base64, gzip, random, re, struct, sys
name, how = sys.argv[1], sys.argv[2]
random.seed(7)
noise = lambda n: bytes(random.randrange(256) for _ in range(n))
data = open(name, 'rb').read()
def damage_idat(png):
    at = png.index(b'IDAT') + 4
    return png[:at + 8] + bytes(b ^ 0x5A for b in png[at + 8:at + 40]) + png[at + 40:]
def embedded(change):
    text = data.decode()
    m = re.search(r'(<key>textureImageData</key>\s*<string>)([^<]*)', text)
    png = gzip.decompress(base64.b64decode(m.group(2)))
    blob = base64.b64encode(gzip.compress(change(png))).decode()
    return (text[:m.start(2)] + blob + text[m.end(2):]).encode()
out = {
    'cut100': lambda: data[:100],
    'half': lambda: data[:len(data) // 2],
    'idat': lambda: damage_idat(data),
    'huge': lambda: data[:16] + struct.pack('>II', 5000, 5000) + data[24:],
    'embedded-half': lambda: embedded(lambda png: png[:len(png) // 2]),
    'embedded-idat': lambda: embedded(damage_idat),
    'wav-noise': lambda: b'RIFF' + struct.pack('<I', 4004) + b'WAVE' + noise(4000),
    'wav-zeros': lambda: b'RIFF' + struct.pack('<I', 4004) + b'WAVE' + bytes(4000),
    'id3-only': lambda: b'ID3\x04\x00\x00\x00\x00\x00\x00',
    'sync-noise': lambda: b'\xff\xfb' + noise(20000),
}[how]()
open(name, 'wb').write(out)
PY
}

# fault: what is done to the copy | the line expected
cases=(
    "rm bg.png|missing asset: bg.png"
    "echo broken > A.png|broken asset: A.png is not a PNG picture"
    "hurt A.png cut100|broken asset: A.png does not decode (read beyond end of data)"
    "hurt B.png half|broken asset: B.png does not decode"
    "hurt C.png idat|broken asset: C.png does not decode"
    "hurt bg.png huge|broken asset: bg.png is 5000 x 5000 pixels, larger than 4096 x 4096"
    "rm D.png && mkdir D.png|broken asset: D.png is a directory, not a file"
    "rm E.png && mkfifo E.png|broken asset: E.png is not a plain file"
    "echo broken > 'Button Tap.wav'|broken asset: Button Tap.wav is not a WAV sound"
    "hurt 'Button Tap.wav' wav-noise|broken asset: Button Tap.wav is not a playable WAV sound: it does not decode"
    "hurt Correct_tap.wav wav-zeros|broken asset: Correct_tap.wav is not a playable WAV sound: it does not decode"
    "echo broken > BGM.mp3|broken asset: BGM.mp3 is not an MP3 sound"
    "hurt BGM.mp3 id3-only|broken asset: BGM.mp3 is not a playable MP3 sound"
    "hurt BGM.mp3 sync-noise|broken asset: BGM.mp3 is not a playable MP3 sound"
    "echo '<plist><dict>' > Right_click.plist|broken asset: Right_click.plist is not a particle definition"
    "hurt Right_click.plist embedded-half|broken asset: Right_click.plist carries a texture that does not decode"
    "hurt Right_click.plist embedded-idat|broken asset: Right_click.plist carries a texture that does not decode"
    "rm hint_particle.png|broken asset: hideen_obj_hint_partical.plist names the texture hint_particle.png, which is missing or not a PNG"
    "hurt hint_particle.png idat|broken asset: hideen_obj_hint_partical.plist names the texture hint_particle.png, which does not decode"
)
# Permissions hold nothing back from root.
if [ "$(id -u)" -ne 0 ]; then
    cases+=("chmod 000 F.png|broken asset: F.png cannot be opened (Permission denied)")
fi
skipped=0
for c in "${cases[@]}"; do
    fault="${c%%|*}" expected="${c#*|}"
    if [ $mixer = no ] && [[ "$expected" == *"is not a playable"* ]]; then
        skipped=$((skipped + 1))
        continue
    fi
    rm -rf "$work/pack" && cp -r "$pack" "$work/pack"
    (cd "$work/pack" && eval "$fault")
    out=$("$program" --check-assets "$work/pack")
    status=$?
    if [ $status -ne 1 ] || [ "$(grep -c . <<<"$out")" -ne 1 ] || [[ "$out" != "$expected"* ]]; then
        echo "after \"$fault\": status $status, output:"; echo "$out"
        failures=$((failures + 1))
    fi
done

# A particle definition the game must correct as it loads it: one line for each value it
# corrects, the line the game logs then; a duration of -1 (for ever) is no fault.
rm -rf "$work/pack" && cp -r "$pack" "$work/pack"
python3 - "$work/pack/hideen_obj_hint_partical.plist" <<'PY'
import re, sys
name = sys.argv[1]
text = open(name).read()
for key, element, value in [('particleLifespan', 'real', '1e-45'), ('duration', 'real', '-1'),
                            ('maxParticles', 'integer', '10000')]:
    text, n = re.subn(r'(<key>%s</key>\s*)<(\w+)>[^<]*</\2>' % key, r'\g<1><%s>%s</%s>' % (element, value, element), text)
    assert n == 1, key
open(name, 'w').write(text)
PY
out=$("$program" --check-assets "$work/pack")
status=$?
expected="broken asset: hideen_obj_hint_partical.plist: particleLifespan 1e-45 is shorter than a frame; 0.0166667 used
broken asset: hideen_obj_hint_partical.plist: maxParticles 10000 over particleLifespan 0.0166667 would emit 600000 particles a second; 10000 a second at most"
[ $status -eq 1 ] && [ "$out" = "$expected" ] || { echo "a definition the game corrects: status $status, output:"; echo "$out"; failures=$((failures + 1)); }

# The same faults inside an archive: a folder where a file should be is named as such.
rm -rf "$work/pack" && cp -r "$pack" "$work/pack" && rm "$work/pack/D.png" && mkdir "$work/pack/D.png"
hurt "$work/pack/A.png" half
python3 - "$work/pack" "$work/hurt.zip" <<'PY'
import os, sys, zipfile
root, out = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(out, 'w') as z:
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        z.write(path, 'assets/' + name + ('/' if os.path.isdir(path) else ''))
PY
out=$("$program" --check-assets "$work/hurt.zip")
[ $? -eq 1 ] && grep -q "^broken asset: A.png does not decode" <<<"$out" && grep -q "D.png.*folder, not a file" <<<"$out" \
    || { echo "a hurt archive: $out"; failures=$((failures + 1)); }
echo "$(( ${#cases[@]} + 8 - skipped - failures )) passed, $failures failed, $skipped left out (no mixer)"
[ $failures -eq 0 ]
