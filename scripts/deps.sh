# Sourced by the other scripts: installs the Debian packages the project needs, once.
PACKAGES=(g++ cmake ninja-build pkg-config zlib1g-dev libpng-dev qt6-base-dev qt6-svg-dev libqt6svg6
          libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
          libcli11-dev nlohmann-json3-dev desktop-file-utils appstream xvfb xdotool)
# For scripts/wasm-core: Debian's emscripten, and the acorn its JavaScript tools load.
WASM_PACKAGES=(emscripten node-acorn)

ensure_deps() {
    local missing=()
    for p in "${PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
        { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
}

# The machine's cores: for the build, the tests and the fuzzers.
JOBS=$(nproc 2>/dev/null || echo 2)

# Configures and builds a build folder: build_tree DIR [cmake options...]. The options are
# applied at every call (a changed option takes effect; unchanged ones cost a second).
build_tree() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja "$@"
    else
        cmake -S . -B "$dir" "$@" >/dev/null
    fi
    cmake --build "$dir" -j "$JOBS"
}
