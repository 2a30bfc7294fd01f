# Puts the browser build's site together (cmake -P): SITE, DATA (the native build's data folder),
# PAGE (index.html), PROGRAM (velmora.js, with velmora.wasm beside it), ROUTES (the kept routes),
# WEB (the page's folder of sources: its manifest and service worker), ICONS (the page's icons,
# drawn by the native build).
#
# data/files.txt lists every data file as "KIND BYTES PATH": the page fetches each "file" before
# the program starts, each "effect" (oto/se/) once the title's first frame is up, and asks the
# site only whether it has each "music" piece (what lies directly in oto/), which is fetched when
# the game first plays it.
file(MAKE_DIRECTORY ${SITE}/data ${SITE}/routes)
get_filename_component(_dir ${PROGRAM} DIRECTORY)
get_filename_component(_name ${PROGRAM} NAME_WE)
file(COPY ${PAGE} ${PROGRAM} ${_dir}/${_name}.wasm ${WEB}/manifest.webmanifest DESTINATION ${SITE})
file(GLOB _icons ${ICONS}/icon-*.png)
file(COPY ${_icons} DESTINATION ${SITE}/icons)
file(COPY ${DATA}/ DESTINATION ${SITE}/data PATTERN "*.stamp" EXCLUDE)
file(GLOB _routes ${ROUTES}/*.txt)
file(COPY ${_routes} DESTINATION ${SITE}/routes)

file(GLOB_RECURSE _files RELATIVE ${DATA} ${DATA}/*)
list(SORT _files)
set(_list "")
foreach(_f ${_files})
  if(_f MATCHES "\\.stamp$")
    continue()
  endif()
  file(SIZE ${DATA}/${_f} _size)
  if(_f MATCHES "^oto/[^/]+$")
    string(APPEND _list "music ${_size} ${_f}\n")
  elseif(_f MATCHES "^oto/se/")
    string(APPEND _list "effect ${_size} ${_f}\n")
  else()
    string(APPEND _list "file ${_size} ${_f}\n")
  endif()
endforeach()
file(WRITE ${SITE}/data/files.txt "${_list}")

# The service worker, its cache named after everything it keeps: a change to the page, the
# program or any data file is a new version, whose worker replaces the old cache.
set(_version "")
foreach(_kept ${SITE}/index.html ${SITE}/velmora.js ${SITE}/velmora.wasm ${SITE}/data/files.txt)
  file(SHA256 ${_kept} _hash)
  string(APPEND _version ${_hash})
endforeach()
foreach(_f ${_files})
  if(NOT _f MATCHES "\\.stamp$")
    file(SHA256 ${DATA}/${_f} _hash)
    string(APPEND _version ${_hash})
  endif()
endforeach()
string(SHA256 _version "${_version}")
string(SUBSTRING ${_version} 0 16 VELMORA_SITE_VERSION)
configure_file(${WEB}/sw.js ${SITE}/sw.js @ONLY)
