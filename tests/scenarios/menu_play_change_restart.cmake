# The menu end to end: Play loads the stored map and hides the menu; the map chooser's third
# button loads map index 2 and stores it; a second run on the same data folder previews map 3.
set(DATA ${WORK}/menu_scenario_data)
file(REMOVE_RECURSE ${DATA})

file(WRITE ${WORK}/menu_play.jsonl
  "{\"frames\": 1}\n"
  "{\"dump\": \"${WORK}/menu_start.json\"}\n"
  "{\"button\": \"PlayButton\"}\n"
  "{\"wait\": 1}\n"
  "{\"dump\": \"${WORK}/menu_played.json\"}\n"
  "{\"button\": \"ChangerMapButton\"}\n"
  "{\"dump\": \"${WORK}/menu_chooser.json\"}\n"
  "{\"button\": \"MapButton3\"}\n"
  "{\"wait\": 1}\n"
  "{\"dump\": \"${WORK}/menu_changed.json\"}\n")
file(WRITE ${WORK}/menu_restart.jsonl "{\"frames\": 2}\n{\"dump\": \"${WORK}/menu_restarted.json\"}\n")

foreach(script menu_play menu_restart)
  execute_process(COMMAND ${BORVALE} --headless --seed 3 --data-dir ${DATA} --script ${WORK}/${script}.jsonl
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} exited ${rc}: ${err}")
  endif()
endforeach()

function(expect file path expected)
  file(READ ${WORK}/${file}.json dump)
  string(JSON value GET "${dump}" ${path})
  if(NOT "${value}" STREQUAL "${expected}")
    message(FATAL_ERROR "${file}: ${path} is '${value}', expected '${expected}'")
  endif()
endfunction()

function(expect_blocks file)
  file(READ ${WORK}/${file}.json dump)
  string(JSON total GET "${dump}" blocks total)
  if(total EQUAL 0)
    message(FATAL_ERROR "${file}: no map was loaded")
  endif()
endfunction()

expect(menu_start "menu;shown" ON)
expect(menu_start "blocks;total" 0)
expect(menu_played "menu;shown" OFF)
expect(menu_played "map;index" 0)
expect_blocks(menu_played)
expect(menu_chooser "menu;panels;0" ChangerMapPanel)
expect(menu_changed "map;index" 2)
expect(menu_changed "menu;panels" "[]")
expect_blocks(menu_changed)
expect(menu_restarted "menu;shown" ON)
expect(menu_restarted "menu;preview" Map3)
expect(menu_restarted "map;index" 2)
