# Fails when any game source outside app/platform/sdl and app/platform/headless mentions SDL.
file(GLOB_RECURSE sources
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h
  ${SOURCE_DIR}/objects/*.cpp ${SOURCE_DIR}/objects/*.h
  ${SOURCE_DIR}/world/*.cpp ${SOURCE_DIR}/world/*.h
  ${SOURCE_DIR}/player/*.cpp ${SOURCE_DIR}/player/*.h
  ${SOURCE_DIR}/enemies/*.cpp ${SOURCE_DIR}/enemies/*.h
  ${SOURCE_DIR}/story/*.cpp ${SOURCE_DIR}/story/*.h
  ${SOURCE_DIR}/screens/*.cpp ${SOURCE_DIR}/screens/*.h)
set(offenders "")
foreach(f ${sources})
  string(FIND "${f}" "/app/platform/sdl/" in_sdl)
  string(FIND "${f}" "/app/platform/headless/" in_headless)
  if(in_sdl EQUAL -1 AND in_headless EQUAL -1)
    file(STRINGS ${f} hits REGEX "#[ \t]*include[ \t]*[<\"]SDL|SDL_[A-Za-z]+\\(")
    if(hits)
      list(APPEND offenders "${f}")
    endif()
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "SDL used outside the platform backends:\n${offenders}")
endif()
message(STATUS "SDL is confined to the platform backends")
