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

# The lettering in the pictures keeps the licence of the font it was rendered from.
file(REAL_PATH "${VELMORA_FONT}" _font_file)
if(VELMORA_FONT_IS_IPA)
  velmora_copyright_body(_ipa ${CMAKE_SOURCE_DIR}/LICENSE.IPA-Font)
  set(VELMORA_FONT_STANZA "Files: usr/share/velmora/gazo/*
Copyright: 2026 The Velmora developers
 2003-2011 Information-technology Promotion Agency, Japan (IPA)
License: CC-BY-4.0 and IPA
Comment: The lettering of these pictures (the title, the menus, the kana
 glyph sheet) is rendered from the font IPA Gothic; the rest of each picture
 is the game's own.
")
  set(VELMORA_LICENSE_FONT "
License: IPA
${_ipa}")
else()
  get_filename_component(_font_name "${_font_file}" NAME)
  message(STATUS "The pictures are lettered with ${_font_name}, not IPA Gothic: the packages' copyright "
                 "file names the font, and its licence must be added to it before the packages are published")
  set(VELMORA_FONT_STANZA "Files: usr/share/velmora/gazo/*
Copyright: 2026 The Velmora developers
License: CC-BY-4.0
Comment: The lettering of these pictures is rendered from the font file
 ${_font_name}, which keeps its own licence.
")
  set(VELMORA_LICENSE_FONT "")
endif()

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
