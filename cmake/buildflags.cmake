# With VELMORA_DEB_BUILDFLAGS, everything is compiled and linked with the flags Debian builds its
# packages with, every hardening feature on (DEB_BUILD_MAINT_OPTIONS=hardening=+all): fortified
# string and memory calls, the strong stack protector, read-only relocations bound at start-up
# (relro, bindnow) and a position-independent executable. `bash build.sh package` turns it on.
#
# The optimisation level stays the build type's (-O3 in Release), as in the game `build.sh play`
# builds; dpkg-buildflags' own -O2 is dropped.
if(NOT VELMORA_DEB_BUILDFLAGS)
  return()
endif()

find_program(VELMORA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT VELMORA_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "VELMORA_DEB_BUILDFLAGS needs dpkg-buildflags (the dpkg-dev package)")
endif()

function(velmora_dpkg_buildflag out_var name)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${VELMORA_DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE _flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${name} failed")
  endif()
  string(REGEX REPLACE "(^| )-O[0-9s]?( |$)" " " _flags "${_flags}")
  string(STRIP "${_flags}" _flags)
  set(${out_var} "${_flags}" PARENT_SCOPE)
endfunction()

velmora_dpkg_buildflag(_cppflags CPPFLAGS)
velmora_dpkg_buildflag(_cflags CFLAGS)
velmora_dpkg_buildflag(_cxxflags CXXFLAGS)
velmora_dpkg_buildflag(_ldflags LDFLAGS)

# CMake has no CPPFLAGS of its own: the preprocessor's flags (_FORTIFY_SOURCE) go with each language.
string(PREPEND CMAKE_C_FLAGS "${_cppflags} ${_cflags} ")
string(PREPEND CMAKE_CXX_FLAGS "${_cppflags} ${_cxxflags} ")
string(PREPEND CMAKE_EXE_LINKER_FLAGS "${_ldflags} ")
string(PREPEND CMAKE_SHARED_LINKER_FLAGS "${_ldflags} ")
message(STATUS "Debian build flags: ${_cppflags} ${_cxxflags} | ${_ldflags}")
