#!/usr/bin/env bash
# Makes the Debian packages of a build into a fresh folder and looks inside them:
#   check_package.sh BUILD_DIR
# Two packages, the game (its architecture, section games, the executable in /usr/games) and
# velmora-data (Architecture: all, the generated data) at the same version; each with its own
# copyright file and changelog; a copyright file whose every licence has its text; nothing of
# the data in the game's package. Exits 77 (skipped) without dpkg-deb. lintian itself runs in CI
# (.ci/run), on the packages of `build.sh package`.
set -euo pipefail
build=$1
command -v dpkg-deb > /dev/null || { echo "no dpkg-deb here: skipped"; exit 77; }
root=$(mktemp -d "${TMPDIR:-/tmp}/velmora-package-XXXXXX")
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$root/out") > "$root/cpack.log" 2>&1 || { cat "$root/cpack.log"; fail "cpack"; }
game=$(ls "$root"/out/velmora_*.deb 2> /dev/null) || fail "no velmora_*.deb: $(ls "$root/out")"
data=$(ls "$root"/out/velmora-data_*_all.deb 2> /dev/null) || fail "no velmora-data_*_all.deb: $(ls "$root/out")"
[ "$(ls "$root"/out/*.deb | wc -l)" = 2 ] || fail "more packages than the game and its data: $(ls "$root/out")"

field() { dpkg-deb -f "$1" "$2"; }
version=$(field "$game" Version)
[ "$(field "$data" Version)" = "$version" ] || fail "the data's version $(field "$data" Version) is not the game's $version"
[ "$(field "$game" Section)" = games ] || fail "the game's section is $(field "$game" Section)"
[ "$(field "$game" Architecture)" != all ] || fail "the game's package is Architecture: all"
[ "$(field "$data" Architecture)" = all ] || fail "the data's package is Architecture: $(field "$data" Architecture)"
field "$game" Depends | grep -Fq "velmora-data (= $version)" || fail "the game does not depend on its data: $(field "$game" Depends)"
field "$game" Maintainer | grep -Eq '^[^<]+ <[^@>]+@[^@>]+\.[^@>]+>$' || fail "maintainer $(field "$game" Maintainer)"

dpkg-deb -c "$game" | awk '{print $6}' > "$root/game.files"
dpkg-deb -c "$data" | awk '{print $6}' > "$root/data.files"
has() { grep -qx "$2" "$1" || fail "$(basename "$1" .files) package lacks $2"; }
lacks() { ! grep -q "$2" "$1" || fail "$(basename "$1" .files) package holds $2: $(grep "$2" "$1" | head -3)"; }
has "$root/game.files" ./usr/games/velmora
has "$root/game.files" ./usr/share/man/man6/velmora.6.gz
has "$root/data.files" ./usr/share/velmora/csv/
has "$root/data.files" ./usr/share/velmora/story/story.txt
lacks "$root/game.files" '^\./usr/share/velmora/'
lacks "$root/data.files" '^\./usr/games/'
lacks "$root/data.files" '\.stamp$'
# Licence texts go in the copyright file; a separate LICENSE file under /usr/share/doc is lintian's
# extra-license-file.
lacks "$root/game.files" '/LICENSE'

for pkg in game data; do
  deb=${!pkg}
  name=$(field "$deb" Package)
  has "$root/$pkg.files" "./usr/share/doc/$name/copyright"
  has "$root/$pkg.files" "./usr/share/doc/$name/changelog.Debian.gz"
  mkdir -p "$root/$pkg"
  dpkg-deb -x "$deb" "$root/$pkg"
  zcat "$root/$pkg/usr/share/doc/$name/changelog.Debian.gz" | head -n1 | grep -Fq "velmora ($version)" \
    || fail "$name's changelog does not start at $version"
done

# Every licence a Files paragraph names (A, or A and B) has a paragraph of its own with its text.
copyright=$root/data/usr/share/doc/velmora-data/copyright
head -n1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  || fail "the copyright file is not in Debian's machine-readable format"
awk '
  /^Files:/ { files = 1 } /^$/ { files = 0 }
  /^License:/ {
    sub(/^License: */, "")
    if (files) { n = split($0, names, / and /); for (i = 1; i <= n; i++) used[names[i]] = 1 }
    else { getline body; if (body ~ /^ [^ .]/) texts[$0] = 1 }
  }
  END { for (l in used) if (!(l in texts)) { print "no text for licence " l; bad = 1 } exit bad }
' "$copyright" || fail "the copyright file"
cmp -s "$copyright" "$root/game/usr/share/doc/velmora/copyright" || fail "the two packages' copyright files differ"
echo "the packages: $(basename "$game") and $(basename "$data")"
