# Shared set-up for scripts/play and scripts/test: installs missing Debian packages, then
# configures and builds a preset (which also generates the default asset pack). Sourced, not run.
#
# Each step that has work to do prints one line to standard error; the output of the tools goes to
# build/setup.log. A failed step prints the end of its output and returns non-zero. When there is
# nothing to do, nothing is printed.

LETTERHUNT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Everything the build, the asset generator, the desktop front end and the tests need.
LETTERHUNT_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libpng-dev zlib1g-dev libdeflate-dev libpugixml-dev libzip-dev
    libcairo2-dev libmp3lame-dev fonts-liberation2 libfontconfig-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    openjdk-17-jdk-headless
    clang libclang-rt-14-dev
    valgrind
    xvfb xdotool x11-utils
    python3
)

# The log is started afresh by the first script of a run and shared with the scripts it calls
# (scripts/test calls scripts/reliability), so it holds the whole set-up of the last run.
letterhunt_log_start() {
    [ -n "${LETTERHUNT_SETUP_LOG:-}" ] && return 0
    mkdir -p "$LETTERHUNT_ROOT/build" || return 1
    : >"$LETTERHUNT_ROOT/build/setup.log" || return 1
    export LETTERHUNT_SETUP_LOG="$LETTERHUNT_ROOT/build/setup.log"
}

letterhunt_log_lines() {
    wc -l <"$LETTERHUNT_SETUP_LOG"
}

# Prints what a failed step wrote after line FROM of the log: from the build's first "FAILED:"
# line when there is one (the compiler's message follows it), else the last 30 lines.
letterhunt_show_failure() {
    local from="$1"
    echo "letterhunt: that step failed; the end of its output (all of it in $LETTERHUNT_SETUP_LOG):" >&2
    tail -n "+$((from + 1))" "$LETTERHUNT_SETUP_LOG" | awk '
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
    printf '\n== %s\n' "$*" >>"$LETTERHUNT_SETUP_LOG"
    "$@" </dev/null >>"$LETTERHUNT_SETUP_LOG" 2>&1 && return 0
    letterhunt_show_failure "$from"
    return 1
}

# Whether dpkg has the package installed (not merely known, or removed with its settings kept).
letterhunt_package_installed() {
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" = installed ]
}

# Installs the packages above that are missing, and any extra names given (tools beyond the build
# and the tests, such as the benchmarks' peer program).
letterhunt_install_packages() {
    local missing=()
    local p
    for p in "${LETTERHUNT_PACKAGES[@]}" "$@"; do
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
}

# Reads the build's output, appends it to the log, and prints a line when the build starts work,
# configures again, or generates the asset pack.
letterhunt_build_steps() {
    local preset="$1"
    local line total building=""
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$LETTERHUNT_SETUP_LOG"
        case "$line" in
        "["*"] Re-running CMake"*)
            echo "letterhunt: configuring again (CMake preset $preset)" >&2 ;;
        "["*"] Generating the default asset pack"*)
            echo "letterhunt: generating the default asset pack" >&2 ;;
        "[0/"*) ;;
        "["[0-9]*"/"[0-9]*"] "*)
            if [ -z "$building" ]; then
                building=yes
                total="${line#*/}"
                echo "letterhunt: building (CMake preset $preset, ${total%%]*} steps)" >&2
            fi ;;
        esac
    done
}

# Configures a preset when it has no build tree yet, then builds it.
letterhunt_build() {
    local preset="${1:-default}"
    cd "$LETTERHUNT_ROOT" || return 1
    letterhunt_log_start || return 1
    if [ ! -f "build/$preset/build.ninja" ]; then
        letterhunt_step "configuring (CMake preset $preset)" cmake --preset "$preset" || return 1
    fi
    local from
    from=$(letterhunt_log_lines)
    printf '\n== cmake --build --preset %s\n' "$preset" >>"$LETTERHUNT_SETUP_LOG"
    cmake --build --preset "$preset" </dev/null 2>&1 | letterhunt_build_steps "$preset"
    local status=("${PIPESTATUS[@]}")
    [ "${status[0]}" -eq 0 ] && [ "${status[1]}" -eq 0 ] && return 0
    letterhunt_show_failure "$from"
    return 1
}
