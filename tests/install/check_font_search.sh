#!/usr/bin/env bash
# The search for the Japanese font (cmake/font.cmake), with a stand-in fc-match and a list of
# known places of our own:
#   check_font_search.sh SOURCE_DIR
set -euo pipefail
src=$1
cmake_exe=$(command -v cmake)
root=$(mktemp -d "${TMPDIR:-/tmp}/velmora-font-XXXXXX")
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
touch "$root/gothic.ttf" "$root/latin.ttf" "$root/known.ttf"
known="$root/absent.ttf;$root/known.ttf"

# search FC-MATCH-ANSWER KNOWN-PATHS: prints what the search chose; fc-match is left out when the
# answer is "none".
search() {
  rm -rf "$root/bin" && mkdir "$root/bin"
  if [ "$1" != none ]; then
    printf '#!/bin/sh\nprintf "%s"\n' "$1" > "$root/bin/fc-match"
    chmod +x "$root/bin/fc-match"
  fi
  env PATH="$root/bin" "$cmake_exe" -DVELMORA_FONT_PROBE=ON "-DVELMORA_FONT_KNOWN_PATHS=$2" \
    -P "$src/cmake/font.cmake" 2>&1
}

# fc-match's answer (file, languages)  @ known places @ chosen
while IFS='@' read -r answer places want; do
  answer=$(echo $answer) places=$(echo $places) want=$(echo $want)
  [ -n "$answer" ] || continue
  [ "$places" = known ] && places=$known
  want=${want//ROOT/$root}
  answer=${answer//ROOT/$root}
  got=$(search "$answer" "$places") || fail "fc-match '$answer': the search failed: $got"
  [ "$got" = "$want" ] || fail "fc-match '$answer': chose '$got', not '$want'"
done <<'CASES'
ROOT/gothic.ttf\\naa|en|ja|ko\\n  @ known @ ROOT/gothic.ttf
ROOT/latin.ttf\\naa|en|fr\\n      @ known @ ROOT/known.ttf
ROOT/missing.ttf\\nen|ja\\n       @ known @ ROOT/known.ttf
ROOT/gothic.ttf\\njav|kab\\n      @ known @ ROOT/known.ttf
none                             @ known @ ROOT/known.ttf
CASES

# Nothing anywhere: configuring stops and says what to install, or which setting names a font.
if out=$(search "$root/latin.ttf\\nen\\n" "$root/absent.ttf"); then
  fail "the search went on without a Japanese font: $out"
fi
for hint in "no Japanese Gothic font found" "fonts-ipafont-gothic" "ipa-gothic-fonts" "otf-ipafont" "-DVELMORA_FONT="; do
  grep -Fq -- "$hint" <<< "$out" || fail "the message lacks '$hint': $out"
done
echo "the font search takes fc-match's Japanese font, else the first known place, else stops"
