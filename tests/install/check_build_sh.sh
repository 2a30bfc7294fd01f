#!/usr/bin/env bash
# build.sh on the machines it cannot be tried on here: each case runs `build.sh deps COMMAND` with
# a PATH that holds only stand-ins for one package manager (and, if the case says so, sudo), and
# checks the install command that reaches the manager, or the message when nothing may run it.
#   check_build_sh.sh SOURCE_DIR
set -euo pipefail
src=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/velmora-build-sh-XXXXXX")
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The real tools build.sh uses besides the package managers.
tools=$root/tools
mkdir -p "$tools"
for t in bash awk grep sed dirname nproc cat; do
  ln -s "$(command -v "$t")" "$tools/$t"
done

# A machine: MANAGER's stand-ins (none of its packages installed unless INSTALLED=yes), `id`
# answering UID, and sudo if SUDO=yes. Every stand-in writes its command line to calls.log.
make_machine() {  # make_machine DIR MANAGER UID SUDO INSTALLED
  local dir=$1 manager=$2 uid=$3 sudo=$4 installed=$5
  mkdir -p "$dir/bin"
  : > "$dir/calls.log"
  stub() {  # stub NAME EXIT-CODE
    printf '#!%s\necho "%s $*" >> "%s"\nexit %s\n' "$tools/bash" "$1" "$dir/calls.log" "$2" > "$dir/bin/$1"
    chmod +x "$dir/bin/$1"
  }
  local query=1
  [ "$installed" = yes ] && query=0
  case "$manager" in
    apt) stub apt-get 0; printf '#!%s\n[ %s = 0 ] && echo "install ok installed"\nexit %s\n' \
           "$tools/bash" "$query" "$query" > "$dir/bin/dpkg-query"; chmod +x "$dir/bin/dpkg-query" ;;
    dnf | zypper) stub "$manager" 0; stub rpm "$query" ;;
    pacman) printf '#!%s\necho "pacman $*" >> "%s"\n[ "$1" = -T ] && exit %s\nexit 0\n' \
              "$tools/bash" "$dir/calls.log" "$query" > "$dir/bin/pacman"; chmod +x "$dir/bin/pacman" ;;
  esac
  printf '#!%s\necho %s\n' "$tools/bash" "$uid" > "$dir/bin/id"
  chmod +x "$dir/bin/id"
  if [ "$sudo" = yes ]; then
    printf '#!%s\necho "sudo $*" >> "%s"\nexec "$@"\n' "$tools/bash" "$dir/calls.log" > "$dir/bin/sudo"
    chmod +x "$dir/bin/sudo"
  fi
}

# name | manager | uid | sudo | installed | command | exit code | in what ran or was printed | never run
cases='
apt-root-test      |apt   |0   |no |no |test   |0|apt-get install -y --no-install-recommends build-essential cmake pkg-config libsdl2-dev|
apt-root-test-gtest|apt   |0   |no |no |test   |0|libgtest-dev libbenchmark-dev desktop-file-utils appstream groff-base|
apt-play-only      |apt   |0   |no |no |play   |0|fonts-ipafont-gothic fonts-dejavu-core fontconfig lame|libgtest-dev
apt-play-validators|apt   |0   |no |no |play   |0|apt-get update|appstream
apt-all-installed  |apt   |1000|no |yes|test   |0||apt-get
apt-package        |apt   |0   |no |no |package|0|file dpkg-dev lintian|libgtest-dev
dnf-with-sudo      |dnf   |1000|yes|no |play   |0|sudo bash -c dnf install -y gcc-c++ make cmake pkgconf-pkg-config SDL2-devel SDL2_image-devel SDL2_mixer-devel SDL2_ttf-devel libpng-devel ipa-gothic-fonts dejavu-sans-mono-fonts fontconfig lame|gtest-devel
dnf-test           |dnf   |0   |no |no |test   |0|gtest-devel google-benchmark-devel desktop-file-utils appstream groff-base|
pacman-no-sudo     |pacman|1000|no |no |play   |1|pacman -S --needed --noconfirm base-devel cmake pkgconf sdl2 sdl2_image sdl2_mixer sdl2_ttf libpng otf-ipafont ttf-dejavu fontconfig lame|pacman -S
pacman-no-sudo-says|pacman|1000|no |no |play   |1|Run this as root|
zypper-root        |zypper|0   |no |no |test   |0|zypper --non-interactive install gcc-c++ make cmake pkgconf-pkg-config libSDL2-devel|
zypper-package     |zypper|0   |no |no |package|1|make it on Debian or Ubuntu|zypper --non-interactive
'
while IFS='|' read -r name manager uid sudo installed command code want never; do
  name=$(echo $name)
  [ -n "$name" ] || continue
  manager=$(echo $manager) uid=$(echo $uid) sudo=$(echo $sudo) installed=$(echo $installed) command=$(echo $command)
  dir=$root/$name
  make_machine "$dir" "$manager" "$uid" "$sudo" "$installed"
  set +e
  env -i HOME="$root" PATH="$dir/bin:$tools" "$tools/bash" "$src/build.sh" deps "$command" \
    > "$dir/out" 2> "$dir/err"
  got=$?
  set -e
  seen=$(cat "$dir/calls.log" "$dir/out" "$dir/err")
  [ "$got" = "$code" ] || { echo "$seen"; fail "$name: exit code $got, not $code"; }
  if [ -n "$want" ]; then
    grep -Fq -- "$want" <<< "$seen" || { echo "$seen"; fail "$name: no \"$want\""; }
  fi
  if [ -n "$never" ]; then
    ! grep -Fq -- "$never" "$dir/calls.log" || { echo "$seen"; fail "$name: \"$never\" should not have run"; }
  fi
done <<< "$cases"
echo "build.sh installs through apt, dnf, pacman and zypper as expected"
