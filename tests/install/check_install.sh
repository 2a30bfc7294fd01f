#!/usr/bin/env bash
# Installs the built game into a fresh prefix and plays it from there as a player would:
#   check_install.sh BUILD_DIR
# The installed copy finds its data under the prefix, keeps its save files in the XDG data
# folder (made when missing), leaves the working folder alone, and goes on with a clear message
# when that folder cannot be made. The licences come with it, and under /usr the game goes in
# /usr/games. The menu entry and the AppStream file pass their validators and the manual page
# formats without warnings when those tools are on the machine.
set -euo pipefail
build=$1
root=$(mktemp -d "${TMPDIR:-/tmp}/velmora-install-XXXXXX")
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$root/install.log" || { cat "$root/install.log"; fail "cmake --install"; }
app=org.velmora.Velmora
for f in bin/velmora share/velmora/gazo/icon.png share/applications/$app.desktop \
         share/metainfo/$app.metainfo.xml share/man/man6/velmora.6.gz \
         share/icons/hicolor/48x48/apps/velmora.png share/icons/hicolor/256x256/apps/velmora.png; do
  [ -e "$prefix/$f" ] || fail "$f was not installed"
done
[ -z "$(find "$prefix/share/velmora" -name '*.stamp')" ] || fail "build stamps were installed"
# The licences as files beside the README; the copyright file and changelog are the packages' own.
for f in LICENSE LICENSE.CC-BY-4.0 LICENSE.IPA-Font LICENSE.DejaVu-Fonts; do
  [ -s "$prefix/share/doc/velmora/$f" ] || fail "share/doc/velmora/$f was not installed"
done
for f in copyright changelog.Debian.gz; do
  [ ! -e "$prefix/share/doc/velmora/$f" ] || fail "the package's $f was installed into a plain prefix"
done
# Under /usr the game goes where Debian keeps games, decided when installing.
DESTDIR="$root/staged" cmake --install "$build" --prefix /usr --component game > "$root/install.log" \
  || { cat "$root/install.log"; fail "cmake --install --prefix /usr"; }
[ -x "$root/staged/usr/games/velmora" ] || fail "under /usr the game is not in /usr/games: $(ls "$root/staged/usr")"

"$prefix/bin/velmora" --version | grep -Eq '^velmora [0-9]+\.[0-9]+\.[0-9]+$' || fail "--version"

# The screen before a map saves as the map starts (the game started there, as a player's copy
# continuing a game does); a replay, which keeps its saves to itself, leaves them as they are.
mkdir -p "$root/work" "$root/home"
printf 'seed 1\n' > "$root/replay.txt"
run() {  # run XDG_DATA_HOME FRAMES [OPTION...] -> stderr in $root/err
  local xdg=$1 frames=$2
  shift 2
  (cd "$root/work" && env HOME="$root/home" XDG_DATA_HOME="$xdg" TMPDIR="$root/tmp" \
     "$prefix/bin/velmora" --headless --no-render --frames "$frames" --scene 3 "$@" 2> "$root/err")
}
mkdir -p "$root/tmp"
run "$root/xdg" 300 || { cat "$root/err"; fail "the installed game did not end with 0"; }
head -n1 "$root/err" | grep -Fqx "save files: $root/xdg/velmora (user data folder)" \
  || { cat "$root/err"; fail "the first log line does not name the XDG data folder"; }
[ -s "$root/xdg/velmora/filesave.dat" ] || { cat "$root/err"; fail "no save in the XDG data folder"; }
[ -z "$(ls -A "$root/work")" ] || fail "files were left in the working folder: $(ls -A "$root/work")"
before=$(ls -l --time-style=full-iso "$root/xdg/velmora")
run "$root/xdg" 300 --input "$root/replay.txt" --set currentMap=7 || { cat "$root/err"; fail "the replay did not end with 0"; }
[ "$(ls -l --time-style=full-iso "$root/xdg/velmora")" = "$before" ] || fail "a replay wrote in the player's folder"
[ -z "$(ls -A "$root/tmp")" ] || fail "the replay left its folder behind: $(ls -A "$root/tmp")"

# An XDG data folder that cannot be made: said at once, and the game plays on.
echo "in the way" > "$root/file"
run "$root/file" 60 || { cat "$root/err"; fail "the game stopped over an unusable save folder"; }
head -n1 "$root/err" | grep -Fq "save files: cannot use the user data folder $root/file/velmora" \
  || { cat "$root/err"; fail "no clear message for an unusable save folder"; }
[ -z "$(ls -A "$root/work")" ] || fail "files were left in the working folder: $(ls -A "$root/work")"

checked="install, --version, XDG saves, unusable XDG folder"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$prefix/share/applications/$app.desktop" || fail "desktop-file-validate"
  checked+=", desktop-file-validate"
fi
if command -v appstreamcli > /dev/null; then
  # Offline: the file's form, the tags a desktop application needs, the licence expressions, the
  # ids and the menu entry it launches. Only with a network: that the home page answers and that
  # each screenshot address serves a picture; CI checks those on the package (.ci/run).
  appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" || fail "appstreamcli validate"
  for tag in project_license developer_name '<url type="homepage">'; do
    grep -Fq "$tag" "$prefix/share/metainfo/$app.metainfo.xml" || fail "the AppStream file has no $tag"
  done
  checked+=", appstreamcli validate (offline)"
fi
if command -v groff > /dev/null; then
  warnings=$(zcat "$prefix/share/man/man6/velmora.6.gz" | groff -t -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "the manual page: $warnings"
  checked+=", groff"
fi
echo "installed copy works: $checked"
