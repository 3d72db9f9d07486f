# Shared by the scripts beside it: answers -h and --help with the comment at the top of the script, moves to
# the project's root, and offers `need` and `build`.
set -euo pipefail
if [[ ${1:-} == -h || ${1:-} == --help ]]; then
    sed -n '2,/^[^#]/s/^# \{0,1\}//p' "$0"
    exit 0
fi
cd "$(dirname "${BASH_SOURCE[0]}")/.."

NATIVE_PACKAGES=(g++ cmake ninja-build)
# The native benchmark links the libraries that it compares against.
BENCH_PACKAGES=("${NATIVE_PACKAGES[@]}" libswscale-dev libyuv-dev libzimg-dev)
# Wine's video renderer needs 32-bit Mesa, and its readers and decoders the 32-bit GStreamer plug-ins.
# ffmpeg makes the compressed clips that the tests give those decoders.
WINDOWS_PACKAGES=(cmake ninja-build g++-mingw-w64-i686-posix googletest wine wine32:i386 xvfb xauth
    fonts-liberation libgl1:i386 libgl1-mesa-dri:i386
    gstreamer1.0-plugins-base:i386 gstreamer1.0-plugins-good:i386 gstreamer1.0-plugins-bad:i386
    gstreamer1.0-plugins-ugly:i386 gstreamer1.0-libav:i386 ffmpeg)

# need PACKAGE...: installs the Debian packages that are missing.
need() {
    local package missing=()
    for package in "$@"; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    [[ ${missing[*]} != *:i386* ]] || as_root_when_free dpkg --add-architecture i386
    as_root_when_free apt-get update -qq
    as_root_when_free env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# How long a package command waits for another package manager to let go of the system's lock, in s.
PACKAGE_LOCK_PATIENCE=${PACKAGE_LOCK_PATIENCE:-600}

# as_root_when_free COMMAND...: runs a package command as root, again while another package manager holds
# the system's lock (a fresh machine often runs one at start), for PACKAGE_LOCK_PATIENCE seconds at most.
as_root_when_free() {
    local as_root=() errors waited=0
    local held='Could not get lock|Unable to (acquire|lock)|locked by another process'
    ((EUID == 0)) || as_root=(sudo)
    errors=$(mktemp)
    until "${as_root[@]}" "$@" 2>"$errors"; do
        if ! grep -qE "$held" "$errors" || ((waited >= PACKAGE_LOCK_PATIENCE)); then
            cat "$errors" >&2
            grep -qE "$held" "$errors" && echo "Another package manager still holds the system's lock after" \
                "${waited} s: run this again once it is done." >&2
            rm -f "$errors"
            return 1
        fi
        ((waited)) || echo "Another package manager holds the system's lock: waiting for it," \
            "${PACKAGE_LOCK_PATIENCE} s at most"
        sleep 5
        waited=$((waited + 5))
    done
    cat "$errors" >&2
    rm -f "$errors"
}

# build PRESET [TARGET...]: builds in build/PRESET. Configures it first where it is new, or where it was
# configured without the tests (a build of the module alone), which every preset but the benchmark's has.
build() {
    local preset=$1 testing=ON
    shift
    [[ $preset != bench ]] || testing=OFF
    if [[ ! -f build/$preset/build.ninja ]] ||
        ! grep -qx "BUILD_TESTING:BOOL=$testing" "build/$preset/CMakeCache.txt" 2>/dev/null; then
        cmake --preset "$preset" -DBUILD_TESTING="$testing" --log-level=WARNING --no-warn-unused-cli
    fi
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
