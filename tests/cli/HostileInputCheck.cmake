# The executable under hostile input: each case ends within seconds with exit 0 or 2 and a
# message, never an abort or a hang.

# A map whose weld anchor lies thousands of units out, then a blast beside it. The assets are
# the built ones, linked, with that map in place of the first.
set(assets ${WORK}/hostile_assets)
file(REMOVE_RECURSE ${assets})
file(MAKE_DIRECTORY ${assets}/MapJson)
file(GLOB entries RELATIVE ${ASSETS} ${ASSETS}/*)
foreach(entry ${entries})
  if(NOT entry STREQUAL "MapJson")
    file(CREATE_LINK ${ASSETS}/${entry} ${assets}/${entry} SYMBOLIC)
  endif()
endforeach()
file(GLOB maps RELATIVE ${ASSETS}/MapJson ${ASSETS}/MapJson/*)
foreach(map ${maps})
  file(CREATE_LINK ${ASSETS}/MapJson/${map} ${assets}/MapJson/${map} SYMBOLIC)
endforeach()
file(REMOVE ${assets}/MapJson/map1.json)
configure_file(${CASES}/anchors_far_away_map1.json ${assets}/MapJson/map1.json COPYONLY)
file(REMOVE_RECURSE ${WORK}/hostile_data)
execute_process(COMMAND ${BORVALE} --headless --assets ${assets} --data-dir ${WORK}/hostile_data
                        --script ${CASES}/anchors_far_away.jsonl
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
if(NOT rc EQUAL 0 OR NOT err MATCHES "\"block_15\"[^\n]*connectedAnchor[^\n]*link ignored")
  message(FATAL_ERROR "far anchors: exit ${rc}, stderr: ${err}")
endif()
string(JSON explosions GET "${out}" explosions)
if(NOT explosions EQUAL 1)
  message(FATAL_ERROR "far anchors: the blast did not go off: ${out}")
endif()

# Script lines that once aborted, overflowed, hung or passed as success.
string(REPEAT "[" 200000 deep)
set(lines
    "{\"load_map\": 0, \"view\": 5}"
    "{\"load_map\": ${deep}"
    "{\"load_map\": 2147483647}"
    "{\"load_map\": 20}"
    "{\"load_map\": 1000000000}"
    "{\"wait\": 1e18}"
    "{\"drag\": [[0, 0], [1, 1]], \"seconds\": 1e20}"
    "{\"explode\": {\"at\": [4e38, 4e38]}}"
    "{\"drag\": [[0, 0], [1e30, 1e30]]}"
    "{\"setting\": {\"ui_Scale\": 1e39}}"
    "{\"dump\": \"/dev/full\"}"
    "{\"screenshot\": \"/dev/full\"}")
set(n 0)
foreach(line IN LISTS lines)
  math(EXPR n "${n} + 1")
  file(WRITE ${WORK}/hostile_${n}.jsonl "{\"frames\": 1}\n${line}\n{\"frames\": 1}\n")
  execute_process(COMMAND ${BORVALE} --headless --data-dir ${WORK}/hostile_data
                          --script ${WORK}/hostile_${n}.jsonl
                  ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
  string(SUBSTRING "${line}" 0 60 shown)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "line 2")
    message(FATAL_ERROR "${shown}: exit ${rc}, stderr: ${err}")
  endif()
endforeach()

# A script that is a folder or holds no command is an error, not the demo.
file(WRITE ${WORK}/hostile_empty.jsonl "\n")
foreach(script ${WORK} ${WORK}/hostile_empty.jsonl)
  execute_process(COMMAND ${BORVALE} --headless --data-dir ${WORK}/hostile_data --script ${script}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 20)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL "")
    message(FATAL_ERROR "--script ${script}: exit ${rc}, stderr: ${err}")
  endif()
endforeach()
