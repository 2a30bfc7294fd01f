# The packages' copyright file (Debian's machine-readable format) from dist/copyright.in and the
# licence texts at the top of the source, and the package of the Japanese font the game needs.
# Sets VELMORA_FONT_PACKAGE; writes ${CMAKE_CURRENT_BINARY_DIR}/copyright.

# A licence text as the body of a copyright-file paragraph: each line indented by one space, an
# empty line written as " .".
function(velmora_copyright_body out_var file)
  file(READ ${file} _text)
  string(REGEX REPLACE "\n+$" "" _text "${_text}")
  string(REPLACE "\n" "\n " _text " ${_text}")
  # Two blank lines in a row share a line break: replace until none is left.
  set(_before "")
  while(NOT _text STREQUAL _before)
    set(_before "${_text}")
    string(REPLACE "\n \n" "\n .\n" _text "${_text}")
  endwhile()
  set(${out_var} "${_text}" PARENT_SCOPE)
endfunction()

velmora_copyright_body(VELMORA_LICENSE_EXPAT ${CMAKE_SOURCE_DIR}/LICENSE)
velmora_copyright_body(VELMORA_LICENSE_CC_BY ${CMAKE_SOURCE_DIR}/LICENSE.CC-BY-4.0)

# The lettering in the pictures keeps the licences of the fonts it was rendered from: the Japanese
# font (the kana, the Japanese words) and the Latin one (the glyph sheet's half-width letters,
# the English words).
file(REAL_PATH "${VELMORA_FONT}" _font_file)
get_filename_component(_font_name "${_font_file}" NAME)
get_filename_component(_latin_name "${VELMORA_LATIN_FONT}" NAME)
set(_copyright " 2026 The Velmora developers")
set(_licences "CC-BY-4.0")
set(VELMORA_LICENSE_FONT "")
if(VELMORA_FONT_IS_IPA)
  velmora_copyright_body(_ipa ${CMAKE_SOURCE_DIR}/LICENSE.IPA-Font)
  string(APPEND _copyright "\n 2003-2011 Information-technology Promotion Agency, Japan (IPA)")
  string(APPEND _licences " and IPA")
  string(APPEND VELMORA_LICENSE_FONT "\nLicense: IPA\n${_ipa}\n")
  set(_japanese "the font IPA Gothic")
else()
  message(STATUS "The pictures are lettered with ${_font_name}, not IPA Gothic: the packages' copyright "
                 "file names the font, and its licence must be added to it before the packages are published")
  set(_japanese "the font file ${_font_name}, which keeps its own licence")
endif()
if(VELMORA_LATIN_FONT_IS_DEJAVU)
  velmora_copyright_body(_dejavu ${CMAKE_SOURCE_DIR}/LICENSE.DejaVu-Fonts)
  string(APPEND _copyright "\n 2003 Bitstream, Inc.")
  string(APPEND _licences " and bitstream-vera")
  string(APPEND VELMORA_LICENSE_FONT "\nLicense: bitstream-vera\n${_dejavu}\n")
  set(_latin "the font DejaVu Sans Mono")
else()
  message(STATUS "The English lettering comes from ${_latin_name}, not DejaVu Sans Mono: the packages' copyright "
                 "file names the font, and its licence must be added to it before the packages are published")
  set(_latin "the font file ${_latin_name}, which keeps its own licence")
endif()
string(REGEX REPLACE "\n$" "" VELMORA_LICENSE_FONT "${VELMORA_LICENSE_FONT}")
set(VELMORA_FONT_STANZA "Files: usr/share/velmora/gazo/*
Copyright:${_copyright}
License: ${_licences}
Comment: The Japanese lettering of these pictures (the title, the menus, the
 kana of the glyph sheet) is rendered from ${_japanese}; the
 half-width Latin letters of the glyph sheet and the English pictures'
 lettering from ${_latin}. The rest of each picture is the game's own.
")

# The Debian package holding the font, when dpkg knows the file; else IPA Gothic's.
set(VELMORA_FONT_PACKAGE fonts-ipafont-gothic)
find_program(VELMORA_DPKG_QUERY dpkg-query)
if(VELMORA_DPKG_QUERY)
  execute_process(COMMAND ${VELMORA_DPKG_QUERY} --search "${_font_file}"
                  OUTPUT_VARIABLE _owner RESULT_VARIABLE _rc ERROR_QUIET)
  if(_rc EQUAL 0 AND _owner MATCHES "^([a-z0-9][a-z0-9.+-]*)(:[a-z0-9]+)?: ")
    set(VELMORA_FONT_PACKAGE ${CMAKE_MATCH_1})
  endif()
endif()

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/copyright.in ${CMAKE_CURRENT_BINARY_DIR}/copyright @ONLY)
