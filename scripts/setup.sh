# Shared set-up for scripts/play and scripts/test: installs missing Debian packages, then
# configures and builds the default preset (which also generates the default asset pack).
# Sourced, not run; quiet when there is nothing to do.

LETTERHUNT_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Everything the build, the asset generator, the desktop front end and the tests need.
LETTERHUNT_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libpng-dev zlib1g-dev libpugixml-dev libzip-dev
    libcairo2-dev libmp3lame-dev fonts-liberation2 libfontconfig-dev
    libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    openjdk-17-jdk-headless
    clang libclang-rt-14-dev
    valgrind
)

# Extra package names may be given for tools beyond the build and tests (the benchmarks).
letterhunt_install_packages() {
    local missing=()
    local p
    for p in "${LETTERHUNT_PACKAGES[@]}" "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "letterhunt: installing ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq >&2 || return 1
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 || return 1
}

# Configures (once) and builds a preset; prints only problems.
letterhunt_build() {
    local preset="${1:-default}"
    cd "$LETTERHUNT_ROOT" || return 1
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >"build-$preset.log" 2>&1 || { cat "build-$preset.log" >&2; rm -f "build-$preset.log"; return 1; }
        rm -f "build-$preset.log"
    fi
    local log
    log=$(cmake --build --preset "$preset" 2>&1) || { echo "$log" >&2; return 1; }
}
