# Shared by the scripts beside it: moves to the project's root and offers `need` and `build`.
set -euo pipefail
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
    local package missing=() as_root=()
    for package in "$@"; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    [[ ${missing[*]} != *:i386* ]] || "${as_root[@]}" dpkg --add-architecture i386
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]: configures and builds in build/PRESET.
build() {
    local preset=$1
    shift
    [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
    cmake --build --preset "$preset" ${1:+--target "$@"}
}
