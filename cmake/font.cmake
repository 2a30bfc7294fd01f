# The Japanese Gothic font: the picture generator draws the lettering of the title, the menus
# and the kana glyph sheet with it, and the game's on-screen log writes with it.
#
#   -DVELMORA_FONT=/path/to/font.ttf   use this file
#   (unset)                            the Japanese Gothic fontconfig picks (fc-match), else the
#                                      first of VELMORA_FONT_KNOWN_PATHS that exists
#
# Sets VELMORA_FONT (cached), and VELMORA_FONT_IS_IPA when the file is IPA Gothic, whose licence
# the pictures' lettering then carries (dist/ writes it into the copyright file).
# `cmake -DVELMORA_FONT_PROBE=ON -P cmake/font.cmake` runs only the search and prints its result
# (-DVELMORA_FONT_KNOWN_PATHS=... replaces the list of known places).
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_policy(VERSION 3.20)
endif()

# Where distributions install IPA Gothic, then Noto Sans CJK (its first face is the Japanese one).
if(NOT DEFINED VELMORA_FONT_KNOWN_PATHS)
set(VELMORA_FONT_KNOWN_PATHS
  /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf                     # Debian, Ubuntu: fonts-ipafont-gothic
  /usr/share/fonts/ipa-gothic-fonts/ipag.ttf                            # Fedora: ipa-gothic-fonts
  /usr/share/fonts/OTF/ipag.ttf                                         # Arch: otf-ipafont
  /usr/share/fonts/truetype/ipag.ttf                                    # openSUSE: ipa-gothic-fonts
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc                # Debian, Ubuntu: fonts-noto-cjk
  /usr/share/fonts/google-noto-sans-cjk-fonts/NotoSansCJK-Regular.ttc   # Fedora: google-noto-sans-cjk-fonts
  /usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc                     # Arch: noto-fonts-cjk
)
endif()

# fc-match always answers, with a Latin face when no Japanese one is installed: a file counts only
# when fontconfig says it covers Japanese ("ja" in its language set).
function(velmora_fc_match_japanese out_var)
  set(${out_var} "" PARENT_SCOPE)
  find_program(VELMORA_FC_MATCH fc-match)
  if(NOT VELMORA_FC_MATCH)
    return()
  endif()
  execute_process(COMMAND ${VELMORA_FC_MATCH} --format=%{file}\n%{lang} "IPAGothic:lang=ja"
                  OUTPUT_VARIABLE _answer RESULT_VARIABLE _rc ERROR_QUIET)
  if(NOT _rc EQUAL 0)
    return()
  endif()
  string(FIND "${_answer}" "\n" _eol)
  if(_eol LESS 1)
    return()
  endif()
  string(SUBSTRING "${_answer}" 0 ${_eol} _file)
  math(EXPR _eol "${_eol} + 1")
  string(SUBSTRING "${_answer}" ${_eol} -1 _langs)
  string(STRIP "${_langs}" _langs)
  string(REPLACE "|" ";" _langs "${_langs}")
  if(EXISTS "${_file}" AND "ja" IN_LIST _langs)
    # The file itself, not a link that may later point to another font (Debian's
    # fonts-japanese-gothic.ttf is chosen among the installed Gothics by update-alternatives).
    file(REAL_PATH "${_file}" _file)
    set(${out_var} "${_file}" PARENT_SCOPE)
  endif()
endfunction()

function(velmora_find_font out_var)
  velmora_fc_match_japanese(_found)
  if(NOT _found)
    foreach(_path ${VELMORA_FONT_KNOWN_PATHS})
      if(EXISTS "${_path}")
        set(_found "${_path}")
        break()
      endif()
    endforeach()
  endif()
  set(${out_var} "${_found}" PARENT_SCOPE)
endfunction()

set(_velmora_font_help [=[no Japanese Gothic font found, and the game's pictures are lettered with one.
Install IPA Gothic:
  Debian, Ubuntu:  apt install fonts-ipafont-gothic
  Fedora:          dnf install ipa-gothic-fonts
  Arch:            pacman -S otf-ipafont
  openSUSE:        zypper install ipa-gothic-fonts
or name a font file with -DVELMORA_FONT=/path/to/font.ttf.]=])

if(VELMORA_FONT_PROBE)
  velmora_find_font(_font)
  if(NOT _font)
    message(FATAL_ERROR "${_velmora_font_help}")
  endif()
  message("${_font}")
  return()
endif()

# A font setting: the cache variable `var` names the file; left empty, `finder` looks for one and
# the build stops with `help` when there is none.
function(velmora_font_setting var finder help doc leaveEmpty)
  set(${var} "" CACHE FILEPATH "${doc}")
  if(NOT ${var})
    cmake_language(CALL ${finder} _found)
    if(NOT _found)
      message(FATAL_ERROR "${help}")
    endif()
    set(${var} "${_found}" CACHE FILEPATH "${doc}" FORCE)
  elseif(NOT EXISTS "${${var}}" OR IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "${var} is ${${var}}, which is no font file. Name an existing file, or leave it empty ${leaveEmpty}.")
  endif()
endfunction()

velmora_font_setting(VELMORA_FONT velmora_find_font "${_velmora_font_help}"
  "The Japanese Gothic font file for the pictures' lettering and the game's log (empty: found by fc-match)"
  "to let fc-match choose")

# IPA Gothic under any of its names (fonts-japanese-gothic.ttf is a link to it on Debian).
file(REAL_PATH "${VELMORA_FONT}" _font_file)
get_filename_component(_font_name "${_font_file}" NAME)
if(_font_name MATCHES "^ipag")
  set(VELMORA_FONT_IS_IPA ON)
else()
  set(VELMORA_FONT_IS_IPA OFF)
endif()
message(STATUS "Japanese font: ${VELMORA_FONT}")

# The Latin font: the half-width letters and signs of the kana glyph sheet and the lettering of the
# English pictures. Monospaced, so that every letter fills half a kana cell.
#
#   -DVELMORA_LATIN_FONT=/path/to/font.ttf   use this file
#   (unset)                                  DejaVu Sans Mono where the distribution installs it,
#                                            else where fontconfig finds it
if(NOT DEFINED VELMORA_LATIN_FONT_KNOWN_PATHS)
set(VELMORA_LATIN_FONT_KNOWN_PATHS
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf            # Debian, Ubuntu: fonts-dejavu-core
  /usr/share/fonts/dejavu-sans-mono-fonts/DejaVuSansMono.ttf     # Fedora: dejavu-sans-mono-fonts
  /usr/share/fonts/TTF/DejaVuSansMono.ttf                        # Arch: ttf-dejavu
  /usr/share/fonts/truetype/DejaVuSansMono.ttf                   # openSUSE: dejavu-fonts
)
endif()

function(velmora_find_latin_font out_var)
  set(_found "")
  foreach(_path ${VELMORA_LATIN_FONT_KNOWN_PATHS})
    if(EXISTS "${_path}")
      set(_found "${_path}")
      break()
    endif()
  endforeach()
  find_program(VELMORA_FC_MATCH fc-match)
  if(NOT _found AND VELMORA_FC_MATCH)
    # fc-match answers with some other face when DejaVu Sans Mono is missing: only its own counts.
    execute_process(COMMAND ${VELMORA_FC_MATCH} --format=%{file}\n%{family} "DejaVu Sans Mono:style=Book"
                    OUTPUT_VARIABLE _answer RESULT_VARIABLE _rc ERROR_QUIET)
    if(_rc EQUAL 0 AND _answer MATCHES "^([^\n]+)\n(.*)$")
      set(_file "${CMAKE_MATCH_1}")
      if(CMAKE_MATCH_2 MATCHES "DejaVu Sans Mono" AND EXISTS "${_file}")
        set(_found "${_file}")
      endif()
    endif()
  endif()
  set(${out_var} "${_found}" PARENT_SCOPE)
endfunction()

set(_velmora_latin_font_help [=[no DejaVu Sans Mono found, and the glyph sheet's Latin letters are drawn from it.
Install it:
  Debian, Ubuntu:  apt install fonts-dejavu-core
  Fedora:          dnf install dejavu-sans-mono-fonts
  Arch:            pacman -S ttf-dejavu
  openSUSE:        zypper install dejavu-fonts
or name a monospaced font file with -DVELMORA_LATIN_FONT=/path/to/font.ttf.]=])

velmora_font_setting(VELMORA_LATIN_FONT velmora_find_latin_font "${_velmora_latin_font_help}"
  "The monospaced Latin font file for the glyph sheet's half-width letters and the English pictures (empty: DejaVu Sans Mono, found)"
  "to use DejaVu Sans Mono")
get_filename_component(_latin_name "${VELMORA_LATIN_FONT}" NAME)
if(_latin_name MATCHES "^DejaVuSansMono")
  set(VELMORA_LATIN_FONT_IS_DEJAVU ON)
else()
  set(VELMORA_LATIN_FONT_IS_DEJAVU OFF)
endif()
message(STATUS "Latin font: ${VELMORA_LATIN_FONT}")
