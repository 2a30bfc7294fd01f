#!/usr/bin/env bash
# Sets up a Debian machine for Velmora, builds it, and then plays it or runs its tests.
#
#   bash build.sh play [game options]   install what is missing, build, start the game
#   bash build.sh test                  install what is missing, build with sanitizers, run every test
#   bash build.sh package               install what is missing, build, make build/velmora_*.deb
#
# Packages are installed with apt-get (through sudo when not run as root). The game builds into
# build/, the sanitizer test build into build-test/.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  fonts-ipafont-gothic      # the Japanese font of the kit's text and of the generated pictures
  lame                      # the MP3 encoder of the music generator
  libgtest-dev libbenchmark-dev
  file                      # CPack reads the executable's shared libraries with it for the .deb
  desktop-file-utils appstream groff-base   # the install test's validators and manual page check
)

install_missing() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
  play)
    shift
    install_missing
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF
    cmake --build build -j"$jobs"
    exec ./build/velmora "$@"
    ;;
  test)
    install_missing
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON
    cmake --build build-test -j"$jobs"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
    ctest --test-dir build-test --output-on-failure -j2
    ;;
  package)
    install_missing
    # The package installs under /usr; the same build still plays from build/ as `play` does.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr
    cmake --build build -j"$jobs" --target all velmora_screenshots
    (cd build && cpack -G DEB)
    ;;
  *)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
