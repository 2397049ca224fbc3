# Shared set-up for the scripts: installs missing Debian packages, configures and builds a preset
# (which also generates the default asset pack), and runs test suites quietly. Sourced, not run.
#
# Each step that has work to do prints one line to standard error; the output of the tools goes to
# the log of the script's run, build/NAME.log (NAME is LETTERHUNT_LOG_NAME, which each script sets:
# play, test, web, reliability, fuzz). A failed step prints the end of its output and returns
# non-zero. When there is nothing to do, nothing is printed.

LETTERHUNT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What playing needs: the build, the game's libraries and the asset pack's generator.
LETTERHUNT_PLAY_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libpng-dev zlib1g-dev libdeflate-dev libpugixml-dev libzip-dev
    libcairo2-dev libmp3lame-dev libwebp-dev fonts-liberation2 libfontconfig-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libmpg123-dev
)
# What the tests add: their frameworks, the JDK of the JVM host test, clang for the fuzz targets,
# valgrind, and a virtual X server with a window manager and the tools that drive real windows.
LETTERHUNT_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    openjdk-17-jdk-headless
    clang libclang-rt-14-dev
    valgrind
    xvfb openbox xdotool x11-utils
    python3
)
# What redrawing the pictures under docs/ adds: Graphviz for the layers' picture.
LETTERHUNT_DOCS_PACKAGES=(graphviz)

# The log is started afresh by the first script of a run and shared with the scripts it calls
# (scripts/test calls scripts/web and scripts/reliability), so it holds the whole of that run;
# another script's run writes a log of its own.
letterhunt_log_start() {
    [ -n "${LETTERHUNT_LOG:-}" ] && return 0
    mkdir -p "$LETTERHUNT_ROOT/build" || return 1
    local log="$LETTERHUNT_ROOT/build/${LETTERHUNT_LOG_NAME:-setup}.log"
    : >"$log" || return 1
    export LETTERHUNT_LOG="$log"
}

letterhunt_log_lines() {
    wc -l <"$LETTERHUNT_LOG"
}

# Prints what a failed step wrote after line FROM of the log: from the build's first "FAILED:"
# line when there is one (the compiler's message follows it), else the last 30 lines.
letterhunt_show_failure() {
    local from="$1"
    echo "letterhunt: that step failed; the end of its output (all of it in $LETTERHUNT_LOG):" >&2
    tail -n "+$((from + 1))" "$LETTERHUNT_LOG" | awk '
        { line[NR] = $0 }
        /^FAILED: / && !failed { failed = NR }
        END {
            first = failed ? failed : (NR > 30 ? NR - 29 : 1)
            last = first + 59 < NR ? first + 59 : NR
            for (i = first; i <= last; i++) print line[i]
        }' >&2
}

# Runs one step: prints its line, sends the command's output to the log, and on failure prints
# the end of that output.
#   letterhunt_step "what it does" COMMAND [ARG...]
letterhunt_step() {
    local what="$1"
    shift
    echo "letterhunt: $what" >&2
    local from
    from=$(letterhunt_log_lines)
    printf '\n== %s\n' "$*" >>"$LETTERHUNT_LOG"
    "$@" </dev/null >>"$LETTERHUNT_LOG" 2>&1 && return 0
    letterhunt_show_failure "$from"
    return 1
}

# Whether dpkg has the package installed (not merely known, or removed with its settings kept).
letterhunt_package_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

# Installs those of the packages named that are missing, and says whether any were.
#   letterhunt_install_packages PACKAGE...
letterhunt_install_packages() {
    local missing=()
    local p
    for p in "$@"; do
        letterhunt_package_installed "$p" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    letterhunt_log_start || return 1
    local root=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "letterhunt: installing packages needs root, and there is no sudo; as root, run" >&2
            echo "  apt-get install ${missing[*]}" >&2
            return 1
        fi
        root=(sudo)
        # A password is asked for here, in view, not inside the quiet steps below.
        sudo -n true 2>/dev/null || sudo -v || return 1
    fi
    # sudo starts the command with a reset environment, so the setting goes through env: without
    # it debconf falls back to asking questions on the terminal.
    local apt=("${root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
    letterhunt_step "updating the package lists" "${apt[@]}" update || return 1
    letterhunt_step "installing ${#missing[@]} Debian packages" \
        "${apt[@]}" install -y --no-install-recommends "${missing[@]}" || return 1
    # A build tree configured before these were there has not found them: it is configured again.
    export LETTERHUNT_INSTALLED=yes
}

# Reads the build's output, appends it to the log, and prints a line when the build starts work,
# configures again, or generates the asset pack; WHAT names the build in those lines.
#   ... | letterhunt_build_steps WHAT
letterhunt_build_steps() {
    local what="$1"
    local line total building=""
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$LETTERHUNT_LOG"
        case "$line" in
        "["*"] Re-running CMake"*)
            echo "letterhunt: configuring again ($what)" >&2 ;;
        "["*"] Generating the default asset pack"*)
            echo "letterhunt: generating the default asset pack" >&2 ;;
        "[0/"*) ;;
        "["[0-9]*"/"[0-9]*"] "*)
            if [ -z "$building" ]; then
                building=yes
                total="${line#*/}"
                echo "letterhunt: building ($what, ${total%%]*} steps)" >&2
            fi ;;
        esac
    done
}

# Whether a build tree was configured with the tests.
letterhunt_tree_has_tests() {
    ! grep -qx "LETTERHUNT_TESTS:BOOL=OFF" "$1/CMakeCache.txt" 2>/dev/null
}

# Configures a preset when it has no build tree yet, or again when packages were installed since
# or the tree lacks the tests; then builds all of it.
#   letterhunt_build [PRESET]
letterhunt_build() {
    local preset="${1:-default}"
    cd "$LETTERHUNT_ROOT" || return 1
    letterhunt_log_start || return 1
    if [ ! -f "build/$preset/build.ninja" ] || [ -n "${LETTERHUNT_INSTALLED:-}" ] \
        || ! letterhunt_tree_has_tests "build/$preset"; then
        letterhunt_step "configuring (CMake preset $preset)" \
            cmake --preset "$preset" -DLETTERHUNT_TESTS=ON || return 1
    fi
    letterhunt_build_targets "$preset"
}

# Builds what playing needs in the default preset: the program and the asset pack. A new tree is
# configured without the tests, which need packages that playing does not.
letterhunt_build_game() {
    cd "$LETTERHUNT_ROOT" || return 1
    letterhunt_log_start || return 1
    if [ ! -f build/default/build.ninja ] || [ -n "${LETTERHUNT_INSTALLED:-}" ]; then
        local tests=OFF
        [ -f build/default/build.ninja ] && letterhunt_tree_has_tests build/default && tests=ON
        letterhunt_step "configuring (CMake preset default)" \
            cmake --preset default -DLETTERHUNT_TESTS=$tests || return 1
    fi
    letterhunt_build_targets default letterhunt letterhunt_assets
}

# Builds a configured preset, all of it or the targets named.
#   letterhunt_build_targets PRESET [TARGET...]
letterhunt_build_targets() {
    local preset="$1"
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    local from
    from=$(letterhunt_log_lines)
    printf '\n== cmake --build --preset %s\n' "$preset${targets:+ ${targets[*]}}" >>"$LETTERHUNT_LOG"
    cmake --build --preset "$preset" "${targets[@]}" </dev/null 2>&1 \
        | letterhunt_build_steps "CMake preset $preset"
    local status=("${PIPESTATUS[@]}")
    [ "${status[0]}" -eq 0 ] && [ "${status[1]}" -eq 0 ] && return 0
    letterhunt_show_failure "$from"
    return 1
}

# Configures (with clang, when there is no tree yet) and builds the fuzz targets in build/fuzz.
letterhunt_fuzz_build() {
    local tree="$LETTERHUNT_ROOT/build/fuzz"
    letterhunt_log_start || return 1
    if [ ! -f "$tree/build.ninja" ]; then
        letterhunt_step "configuring the fuzz targets (clang, build/fuzz)" \
            env CC=clang CXX=clang++ cmake -S "$LETTERHUNT_ROOT/fuzz" -B "$tree" -G Ninja \
            -DCMAKE_BUILD_TYPE=RelWithDebInfo || return 1
    fi
    local from
    from=$(letterhunt_log_lines)
    printf '\n== cmake --build %s\n' "$tree" >>"$LETTERHUNT_LOG"
    cmake --build "$tree" </dev/null 2>&1 | letterhunt_build_steps "the fuzz targets, build/fuzz"
    local status=("${PIPESTATUS[@]}")
    [ "${status[0]}" -eq 0 ] && [ "${status[1]}" -eq 0 ] && return 0
    letterhunt_show_failure "$from"
    return 1
}

source "$LETTERHUNT_ROOT/scripts/suites.sh"
