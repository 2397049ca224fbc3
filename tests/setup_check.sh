#!/usr/bin/env bash
# scripts/setup.sh against stand-ins for id, sudo, dpkg-query, apt-get and cmake: one line per step
# that has work, the tools' output in the run's log (build/setup.log unless the script names
# another), the end of it when a step fails, the apt-get settings arriving through sudo, whose
# stand-in resets the environment as sudo does, and what the game's build and the full build
# configure and build.
#   usage: setup_check.sh SETUP_SH
set -u
setup="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# scripts/test runs the tests inside its own set-up, whose log must not be written to here.
unset LETTERHUNT_LOG LETTERHUNT_LOG_NAME LETTERHUNT_INSTALLED
failures=0
fail() {
    echo "$*"
    failures=$((failures + 1))
}

tree="$work/tree" bin="$work/bin" calls="$work/calls"
mkdir -p "$tree/scripts" "$bin"
cp "$setup" "$(dirname "$setup")/suites.sh" "$tree/scripts/"

# The stand-ins read their settings from files, since sudo's stand-in clears the environment.
cat >"$bin/id" <<EOF
#!/bin/sh
cat "$work/uid"
EOF
cat >"$bin/sudo" <<EOF
#!/bin/sh
echo "sudo \$*" >>"$calls"
[ "\$1" = -n ] && exit 0
exec env -i PATH="\$PATH" "\$@"
EOF
cat >"$bin/dpkg-query" <<EOF
#!/bin/sh
eval "pkg=\\\${\$#}"
grep -qx "\$pkg" "$work/missing" && exit 1
printf installed
EOF
cat >"$bin/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$* frontend=\${DEBIAN_FRONTEND:-unset}" >>"$calls"
seq 1 500 | sed 's/^/Unpacking package /'
if [ "\$1" = install ] && [ -e "$work/apt-fails" ]; then
    echo "E: Unable to locate package no-such-package"
    exit 100
fi
EOF
# cmake: "--preset P" writes the build tree; "--build" replays the build output in $work/build.out.
cat >"$bin/cmake" <<EOF
#!/bin/sh
echo "cmake \$*" >>"$calls"
if [ "\$1" = --preset ]; then
    seq 1 80 | sed 's/^/-- Looking for something /'
    mkdir -p "build/\$2" && touch "build/\$2/build.ninja"
    echo "\$3" | sed 's/^-D//; s/=/:BOOL=/' >"build/\$2/CMakeCache.txt"
    exit 0
fi
cat "$work/build.out"
exit "\$(cat "$work/build.status")"
EOF
chmod +x "$bin"/*
for tool in sh env dirname mkdir cat wc tail awk grep sed seq touch mktemp tee rm; do
    ln -s "$(command -v "$tool")" "$bin/$tool"
done

up_to_date='[0/2] Re-checking globbed directories...
ninja: no work to do.'
full_build='[0/2] Re-checking globbed directories...
[1/153] Building CXX object engine/node.cpp.o
[2/153] Building CXX object engine/sprite.cpp.o
[120/153] Generating the default asset pack in build/default/assets
asset pack: 112 files in build/default/assets
[153/153] Linking CXX executable letterhunt'
broken_build='[1/3] Building CXX object engine/node.cpp.o
FAILED: app/runs.cpp.o
c++ -c app/runs.cpp
app/runs.cpp:105:14: error: expected primary-expression
ninja: build stopped: subcommand failed.'

# Runs FUNCTION in a fresh shell with only the stand-ins and the plain tools on PATH; sets out,
# err and status.
run() {
    : >"$calls"
    out=$(cd "$work" && PATH="$bin" "$BASH" -c 'set -u; source "$1/scripts/setup.sh"; "${@:2}"' \
        - "$tree" "$@" 2>"$work/err")
    status=$?
    err=$(cat "$work/err")
}
given() { # UID MISSING_PACKAGES BUILD_OUTPUT BUILD_STATUS
    echo "$1" >"$work/uid"
    printf '%s\n' $2 >"$work/missing"
    printf '%s\n' "$3" >"$work/build.out"
    echo "$4" >"$work/build.status"
    rm -f "$work/apt-fails"
    rm -rf "$tree/build"
}
expect() { # CASE EXPECTED_STATUS EXPECTED_STDERR
    [ "$status" -eq "$2" ] || fail "$1: status $status, not $2"
    [ -z "$out" ] || fail "$1: printed to standard output: $out"
    [ "$err" = "$3" ] || fail "$1: standard error was"$'\n'"$err"$'\n'"instead of"$'\n'"$3"
}

packages=(cmake ninja-build valgrind)
given 1000 "" "$up_to_date" 0
run letterhunt_install_packages "${packages[@]}"
expect "nothing missing" 0 ""
[ -s "$calls" ] && fail "nothing missing: called $(cat "$calls")"
[ -e "$tree/build/setup.log" ] && fail "nothing missing: wrote a log"

given 1000 "cmake valgrind" "$up_to_date" 0
run letterhunt_install_packages "${packages[@]}"
expect "two missing, through sudo" 0 "letterhunt: updating the package lists
letterhunt: installing 2 Debian packages"
grep -qx "apt-get update frontend=noninteractive" "$calls" \
    || fail "two missing, through sudo: the update ran as: $(grep apt-get "$calls")"
grep -qx "apt-get install -y --no-install-recommends cmake valgrind frontend=noninteractive" "$calls" \
    || fail "two missing, through sudo: the install ran as: $(grep apt-get "$calls")"
grep -q "^sudo env DEBIAN_FRONTEND=noninteractive apt-get install" "$calls" \
    || fail "two missing, through sudo: sudo was called as: $(grep '^sudo' "$calls")"
[ "$(grep -c "^Unpacking package" "$tree/build/setup.log" 2>/dev/null)" = 1000 ] \
    || fail "two missing, through sudo: the log lacks apt's output"

given 0 "cmake" "$up_to_date" 0
run letterhunt_install_packages "${packages[@]}"
expect "one missing, as root" 0 "letterhunt: updating the package lists
letterhunt: installing 1 Debian packages"
grep -q "^sudo" "$calls" && fail "one missing, as root: used sudo"
grep -qx "apt-get install -y --no-install-recommends cmake frontend=noninteractive" "$calls" \
    || fail "one missing, as root: the install ran as: $(grep apt-get "$calls")"

given 1000 "no-such-package" "$up_to_date" 0
touch "$work/apt-fails"
run letterhunt_install_packages no-such-package
[ "$status" -ne 0 ] || fail "a failed install: status 0"
[[ "$err" == *"letterhunt: installing 1 Debian packages"$'\n'"letterhunt: that step failed; "* ]] \
    || fail "a failed install: standard error was"$'\n'"$err"
[[ "$err" == *"Unpacking package 500"$'\n'"E: Unable to locate package no-such-package" ]] \
    || fail "a failed install: the end of apt's output is not shown:"$'\n'"$err"
[ "$(grep -c . <<<"$err")" -le 34 ] || fail "a failed install: shows $(grep -c . <<<"$err") lines"

given 1000 "cmake" "$up_to_date" 0
mv "$bin/sudo" "$work/sudo"
run letterhunt_install_packages "${packages[@]}"
mv "$work/sudo" "$bin/sudo"
expect "no sudo" 1 "letterhunt: installing packages needs root, and there is no sudo; as root, run
  apt-get install cmake"

given 1000 "" "$full_build" 0
run letterhunt_build default
expect "a fresh build" 0 "letterhunt: configuring (CMake preset default)
letterhunt: building (CMake preset default, 153 steps)
letterhunt: generating the default asset pack"
grep -q "^-- Looking for something 80$" "$tree/build/setup.log" || fail "a fresh build: the log lacks cmake's output"
grep -q "^asset pack: 112 files" "$tree/build/setup.log" || fail "a fresh build: the log lacks the build's output"

grep -qx "cmake --preset default -DLETTERHUNT_TESTS=ON" "$calls" \
    || fail "a fresh build: configured as: $(grep -- --preset "$calls")"

given 1000 "" "$up_to_date" 0
mkdir -p "$tree/build/default" && touch "$tree/build/default/build.ninja"
run letterhunt_build default
expect "an up-to-date build" 0 ""

# The game alone: a new tree without the tests, and only the program and the pack built.
given 1000 "" "$full_build" 0
run letterhunt_build_game
expect "the game's build" 0 "letterhunt: configuring (CMake preset default)
letterhunt: building (CMake preset default, 153 steps)
letterhunt: generating the default asset pack"
grep -qx "cmake --preset default -DLETTERHUNT_TESTS=OFF" "$calls" \
    || fail "the game's build: configured as: $(grep -- --preset "$calls")"
grep -qx "cmake --build --preset default --target letterhunt letterhunt_assets" "$calls" \
    || fail "the game's build: built as: $(grep -- --build "$calls")"
# The whole build on that tree configures it again with the tests, and builds all of it.
run letterhunt_build default
grep -qx "cmake --preset default -DLETTERHUNT_TESTS=ON" "$calls" \
    || fail "the whole build after the game's: configured as: $(grep -- --preset "$calls")"
grep -qx "cmake --build --preset default" "$calls" \
    || fail "the whole build after the game's: built as: $(grep -- --build "$calls")"
# And the game's build on a tree with the tests leaves them in.
run letterhunt_build_game
grep -q "^cmake --preset" "$calls" && fail "the game's build after the whole one configured again"

# A script's run writes its own log, and a second script's run leaves the first one's alone.
given 1000 "" "$full_build" 0
printf 'the tests ran\n' >"$work/test.log"
mkdir -p "$tree/build" && cp "$work/test.log" "$tree/build/test.log"
out=$(cd "$work" && PATH="$bin" LETTERHUNT_LOG_NAME=play "$BASH" -c \
    'source "$1/scripts/setup.sh"; letterhunt_build_game' - "$tree" 2>/dev/null)
grep -q "^asset pack: 112 files" "$tree/build/play.log" 2>/dev/null || fail "the play log lacks the build's output"
cmp -s "$work/test.log" "$tree/build/test.log" || fail "the game's build touched the tests' log"

given 1000 "" "$broken_build" 1
run letterhunt_build default
[ "$status" -ne 0 ] || fail "a broken build: status 0"
[[ "$err" == "letterhunt: configuring (CMake preset default)
letterhunt: building (CMake preset default, 3 steps)
letterhunt: that step failed; the end of its output (all of it in $tree/build/setup.log):
FAILED: app/runs.cpp.o
c++ -c app/runs.cpp
app/runs.cpp:105:14: error: expected primary-expression
ninja: build stopped: subcommand failed." ]] || fail "a broken build: standard error was"$'\n'"$err"

[ $failures -eq 0 ] && echo "setup ok"
[ $failures -eq 0 ]
