# Fails when the kept whole-game script is not the one the kept routes make: a route changed and
# nobody made the whole game again (velmora_routes --full-game).
execute_process(COMMAND ${TOOL} --full-game ${FRESH} RESULT_VARIABLE made OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "the kept routes do not make a whole game:\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH} ${KEPT} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "${KEPT} is out of date with the routes: run velmora_routes --full-game and commit it")
endif()
message(STATUS "the whole-game script is the one the routes make")
