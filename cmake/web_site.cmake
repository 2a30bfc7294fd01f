# Puts the browser build's site together (cmake -P): SITE, DATA (the native build's data folder),
# PAGE (index.html), PROGRAM (velmora.js, with velmora.wasm beside it), ROUTES (the kept routes).
#
# data/files.txt lists every data file as "KIND BYTES PATH": the page fetches each "file" before
# the program starts and asks the site only whether it has each "music" piece, which is fetched
# when the game first plays it. Music is what lies directly in oto/ (the effects are in oto/se/).
file(MAKE_DIRECTORY ${SITE}/data ${SITE}/routes)
get_filename_component(_dir ${PROGRAM} DIRECTORY)
get_filename_component(_name ${PROGRAM} NAME_WE)
file(COPY ${PAGE} ${PROGRAM} ${_dir}/${_name}.wasm DESTINATION ${SITE})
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
  else()
    string(APPEND _list "file ${_size} ${_f}\n")
  endif()
endforeach()
file(WRITE ${SITE}/data/files.txt "${_list}")
