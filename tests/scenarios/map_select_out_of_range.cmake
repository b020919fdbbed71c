# A settings file that names a map outside the built-in ones (edited by hand, or from an older
# game): the menu previews, and Play opens, the nearest map that exists.
foreach(case "57;19;Map20" "-3;0;Map1")
  list(GET case 0 stored)
  list(GET case 1 index)
  list(GET case 2 preview)
  set(DATA ${WORK}/map_select_${index})
  file(REMOVE_RECURSE ${DATA})
  file(MAKE_DIRECTORY ${DATA})
  file(WRITE ${DATA}/settings.json "{\"SetFirstTimePlayGame\": 1, \"map_Select\": ${stored}}")
  file(WRITE ${WORK}/map_select.jsonl
    "{\"dump\": \"${WORK}/map_select_menu.json\"}\n"
    "{\"button\": \"PlayButton\"}\n"
    "{\"dump\": \"${WORK}/map_select_play.json\"}\n")
  execute_process(COMMAND ${BORVALE} --headless --seed 3 --data-dir ${DATA} --script ${WORK}/map_select.jsonl
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "map_Select ${stored}: exited ${rc}: ${err}")
  endif()
  if(NOT err MATCHES "map_Select ${stored} is not a built-in map; using ${index}")
    message(FATAL_ERROR "map_Select ${stored}: no log line: ${err}")
  endif()
  file(READ ${WORK}/map_select_menu.json menu)
  string(JSON shown GET "${menu}" menu preview)
  if(NOT shown STREQUAL preview)
    message(FATAL_ERROR "map_Select ${stored}: preview ${shown}, expected ${preview}")
  endif()
  file(READ ${WORK}/map_select_play.json play)
  string(JSON played GET "${play}" map index)
  string(JSON blocks GET "${play}" blocks total)
  if(NOT played EQUAL index OR blocks EQUAL 0)
    message(FATAL_ERROR "map_Select ${stored}: Play opened map ${played} with ${blocks} blocks")
  endif()
endforeach()
