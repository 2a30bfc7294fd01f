#!/usr/bin/env bash
# Sets up a Linux machine for Velmora, builds it, and then plays it, tests it or packages it.
#
#   bash build.sh play [game options]   install what playing needs, build, start the game
#   bash build.sh test                  install what the tests need too, build with sanitizers, run every test
#   bash build.sh package               install what packaging needs, build, make the .deb packages in build/
#   bash build.sh web                   install what the browser build needs, build the site in build-web/site
#   bash build.sh deps play|test|package|web    only install what that command needs
#
# Packages come from apt (Debian, Ubuntu), dnf (Fedora), pacman (Arch) or zypper (openSUSE), through
# sudo when not run as root; without sudo it prints the command to run as root and stops. The game
# builds into build/, the sanitizer test build into build-test/.
set -euo pipefail
cd "$(dirname "$0")"

# What each command needs, under each package manager's names ("-": nothing to install there).
# A row of `play` is needed by every command; `test` and `package` add their own rows. CPack reads
# the executable's libraries with `file` for the package's dependencies (the tests make the
# packages too, where dpkg is).
PACKAGE_TABLE='
# for     apt                   dnf                     pacman          zypper
play      build-essential       gcc-c++                 base-devel      gcc-c++
play      -                     make                    -               make
play      cmake                 cmake                   cmake           cmake
play      pkg-config            pkgconf-pkg-config      pkgconf         pkgconf-pkg-config
play      libsdl2-dev           SDL2-devel              sdl2            libSDL2-devel
play      libsdl2-image-dev     SDL2_image-devel        sdl2_image      libSDL2_image-devel
play      libsdl2-mixer-dev     SDL2_mixer-devel        sdl2_mixer      libSDL2_mixer-devel
play      libsdl2-ttf-dev       SDL2_ttf-devel          sdl2_ttf        libSDL2_ttf-devel
play      libpng-dev            libpng-devel            libpng          libpng16-devel
play      fonts-ipafont-gothic  ipa-gothic-fonts        otf-ipafont     ipa-gothic-fonts
play      fonts-dejavu-core     dejavu-sans-mono-fonts  ttf-dejavu      dejavu-fonts
play      fontconfig            fontconfig              fontconfig      fontconfig
play      lame                  lame                    lame            lame
test      libgtest-dev          gtest-devel             gtest           gtest
test      libbenchmark-dev      google-benchmark-devel  benchmark       benchmark-devel
test      desktop-file-utils    desktop-file-utils      desktop-file-utils  desktop-file-utils
test      appstream             appstream               appstream       AppStream
test      groff-base            groff-base              groff           groff
test      file                  -                       -               -
test      emscripten            -                       -               -
test      libstb-dev            -                       -               -
test      chromium-headless-shell  -                    -               -
test      firefox-esr           -                       -               -
test      python3               python3                 python          python3
web       emscripten            -                       -               -
web       nodejs                -                       -               -
web       libstb-dev            -                       -               -
web       chromium-headless-shell  -                    -               -
web       python3               python3                 python          python3
package   file                  -                       -               -
package   dpkg-dev              -                       -               -
package   lintian               -                       -               -
package   desktop-file-utils    -                       -               -
package   appstream             -                       -               -
'

# The first package manager found on the PATH.
detect_manager() {
  local m
  for m in apt-get dnf pacman zypper; do
    if command -v "$m" > /dev/null 2>&1; then
      [ "$m" = apt-get ] && m=apt
      echo "$m"
      return 0
    fi
  done
  return 1
}

# The packages COMMAND needs under MANAGER's names, one a line.
packages_for() {  # packages_for MANAGER COMMAND
  local column
  case "$1" in apt) column=2 ;; dnf) column=3 ;; pacman) column=4 ;; zypper) column=5 ;; esac
  awk -v col="$column" -v cmd="$2" '
    /^[[:space:]]*(#|$)/ { next }
    ($1 == "play" || $1 == cmd) && $col != "-" && !seen[$col]++ { print $col }
  ' <<< "$PACKAGE_TABLE"
}

is_installed() {  # is_installed MANAGER PACKAGE
  case "$1" in
    apt) dpkg-query -W -f='${Status}' "$2" 2> /dev/null | grep -q "install ok installed" ;;
    dnf | zypper) rpm -q --whatprovides "$2" > /dev/null 2>&1 ;;
    pacman) pacman -T "$2" > /dev/null 2>&1 ;;
  esac
}

# The command that installs the packages given after MANAGER, as root would type it.
install_command() {  # install_command MANAGER PACKAGE...
  local manager=$1
  shift
  case "$manager" in
    apt) echo "apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $*" ;;
    dnf) echo "dnf install -y $*" ;;
    pacman) echo "pacman -S --needed --noconfirm $*" ;;
    zypper) echo "zypper --non-interactive install $*" ;;
  esac
}

install_missing() {  # install_missing COMMAND
  local manager
  if ! manager=$(detect_manager); then
    echo "build.sh: no apt-get, dnf, pacman or zypper here; install the packages of the README's" \
         "'Build and run' section yourself. Going on with what is installed." >&2
    return 0
  fi
  if [ "$1" = web ] && [ "$manager" != apt ]; then
    echo "build.sh: the browser build is made with Debian's emscripten package; here, install" \
         "emscripten 3.1 and stb_image yourself (docs/web.md). Going on with what is installed." >&2
  fi
  if [ "$1" = package ] && [ "$manager" != apt ]; then
    echo "build.sh: the package is a Debian package and needs Debian's tools (dpkg-buildflags," \
         "dpkg-shlibdeps); make it on Debian or Ubuntu. Here, install the game with" \
         "cmake --install (README, Install)." >&2
    exit 1
  fi
  local missing=() p
  while read -r p; do
    is_installed "$manager" "$p" || missing+=("$p")
  done < <(packages_for "$manager" "$1")
  ((${#missing[@]})) || return 0

  local command
  command=$(install_command "$manager" "${missing[@]}")
  echo "Installing with $manager: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    bash -c "$command"
  elif command -v sudo > /dev/null 2>&1; then
    sudo bash -c "$command"
  else
    echo "build.sh: these packages are missing, and installing them needs root (there is no sudo here)." >&2
    echo "Run this as root (for example in 'su -'), then run 'bash build.sh $1' again:" >&2
    echo "  $command" >&2
    exit 1
  fi
}

jobs=$(nproc 2> /dev/null || echo 2)

# The browser build (docs/web.md): the data generators of the native build in NATIVE first, then
# the game compiled by emscripten into build-web/, its site in build-web/site.
build_web() {  # build_web NATIVE
  cmake --build "$1" -j"$jobs" --target velmora_data velmora_log_font velmora_web_icons velmora_sjis_table_file
  # Debian's emscripten finds its JavaScript modules (acorn) where Debian's nodejs keeps them.
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DVELMORA_NATIVE_BUILD="$PWD/$1"
  cmake --build build-web -j"$jobs"
}

case "${1:-}" in
  deps)
    case "${2:-}" in
      play | test | package | web) install_missing "$2" ;;
      *) echo "usage: bash build.sh deps play|test|package|web" >&2; exit 2 ;;
    esac
    ;;
  play)
    shift
    install_missing play
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF
    cmake --build build -j"$jobs"
    exec ./build/velmora "$@"
    ;;
  test)
    install_missing test
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON
    cmake --build build-test -j"$jobs"
    # The browser build too, from the test build's data; configured again, the tests find its site.
    if command -v emcmake > /dev/null 2>&1; then
      build_web build-test
      cmake -S . -B build-test
    fi
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
    export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
    ctest --test-dir build-test --output-on-failure -j2
    ;;
  web)
    install_missing web
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF
    build_web build
    echo "The site is in build-web/site: python3 -m http.server -d build-web/site, then open http://localhost:8000/"
    ;;
  package)
    install_missing package
    # The packages install under /usr, the game in /usr/games; the build is hardened as Debian
    # builds its packages, and still plays from build/ as `play` does.
    cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
          -DVELMORA_DEB_BUILDFLAGS=ON
    cmake --build build -j"$jobs" --target all velmora_screenshots
    rm -f build/velmora_*.deb build/velmora-data_*.deb   # no package of an older version stays beside the new ones
    (cd build && cpack -G DEB)
    ;;
  *)
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
