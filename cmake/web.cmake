# The browser build: the game compiled to WebAssembly by Debian's emscripten (emcmake cmake), with
# the browser backend (kit/platform/web/) in place of SDL and stb_image in place of libpng, and a
# static site in ${CMAKE_BINARY_DIR}/site: the page, the program, the data and the kept routes.
#
# The data generators run natively: VELMORA_NATIVE_BUILD names a native build tree whose data
# (data/) and log letters (web/log_font.png, the target velmora_log_font) are made already.
# `bash build.sh web` does all of it (docs/web.md).
set(VELMORA_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "The native build tree that made the data")
set(_native_data ${VELMORA_NATIVE_BUILD}/data)
set(_log_font ${VELMORA_NATIVE_BUILD}/web/log_font.png)
set(_icons ${VELMORA_NATIVE_BUILD}/web/icons)
foreach(_needed ${_native_data}/csv ${_log_font} ${_icons}/icon-512.png ${VELMORA_NATIVE_BUILD}/web/sjis_table.inc)
  if(NOT EXISTS ${_needed})
    message(FATAL_ERROR "The browser build needs ${_needed}, made by a native build "
                        "(cmake --build ${VELMORA_NATIVE_BUILD} --target velmora_data velmora_log_font velmora_web_icons velmora_sjis_table_file); "
                        "bash build.sh web makes both builds.")
  endif()
endforeach()

# stb_image and stb_image_write from Debian's libstb-dev, compiled into the program. Only their
# folder is added: the host's other headers must not reach the browser's compiler.
find_path(VELMORA_STB_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(NOT VELMORA_STB_DIR)
  message(FATAL_ERROR "The browser build needs stb_image.h (the libstb-dev package)")
endif()

include(cmake/layers.cmake)
foreach(layer ${VELMORA_LAYERS})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp)
  list(REMOVE_ITEM _sources ${CMAKE_SOURCE_DIR}/app/main.cpp)
  # The desktop's backend and its libpng reader stay out.
  list(FILTER _sources EXCLUDE REGEX "/kit/platform/(sdl/|png_rows\\.cpp)")
  add_library(velmora_${layer} STATIC ${_sources})
  target_include_directories(velmora_${layer} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(below ${VELMORA_LAYER_${layer}})
    target_link_libraries(velmora_${layer} PUBLIC velmora_${below})
  endforeach()
endforeach()
target_include_directories(velmora_kit SYSTEM PRIVATE ${VELMORA_STB_DIR})
target_compile_definitions(velmora_app PRIVATE VELMORA_VERSION="${PROJECT_VERSION}"
  VELMORA_CONFIGURED_DATA_DIR="/velmora/share/velmora")

set(_web ${CMAKE_SOURCE_DIR}/kit/platform/web)
add_executable(velmora app/main.cpp)
target_link_libraries(velmora PRIVATE velmora_app)
target_link_options(velmora PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:--pre-js ${_web}/page_start.js"
  "SHELL:--embed-file ${_log_font}@/velmora/log_font.png")
set_target_properties(velmora PROPERTIES SUFFIX ".js" LINK_DEPENDS "${_web}/page_start.js;${_log_font}")

# The site: the page, the program, the data with its list, the kept routes.
set(VELMORA_SITE ${CMAKE_BINARY_DIR}/site)
add_custom_target(velmora_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${VELMORA_SITE} -DDATA=${_native_data}
          -DPAGE=${_web}/index.html -DPROGRAM=$<TARGET_FILE:velmora> -DWEB=${_web} -DICONS=${_icons}
          -DROUTES=${CMAKE_SOURCE_DIR}/tests/fixtures/routes
          -P ${CMAKE_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS velmora ${_web}/index.html ${_web}/sw.js ${_web}/manifest.webmanifest
  COMMENT "Putting the site together in ${VELMORA_SITE}"
  VERBATIM)
target_compile_definitions(velmora_text PRIVATE VELMORA_SJIS_TABLE="${VELMORA_NATIVE_BUILD}/web/sjis_table.inc")
