# Runs the executable headless on small scripts and checks the dump and the exit codes.
file(WRITE ${WORK}/cli_ok.jsonl "{\"frames\": 600}\n{\"dump\": \"-\"}\n")
execute_process(COMMAND ${BORVALE} --headless --seed 7 --data-dir ${WORK}/cli_data --script ${WORK}/cli_ok.jsonl
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "good script exited ${rc}")
endif()
string(JSON time GET "${out}" time)
string(JSON frame GET "${out}" frame)
string(JSON seed GET "${out}" seed)
# The runner runs the scene's start-up frame before the first line.
if(NOT time EQUAL 10.017 OR NOT frame EQUAL 601 OR NOT seed EQUAL 7)
  message(FATAL_ERROR "unexpected dump: ${out}")
endif()

file(WRITE ${WORK}/cli_bad.jsonl "{\"frames\": 1}\n{\"no_such_command\": 1}\n")
execute_process(COMMAND ${BORVALE} --headless --script ${WORK}/cli_bad.jsonl
                ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "line 2")
  message(FATAL_ERROR "bad script: exit ${rc}, stderr: ${err}")
endif()

execute_process(COMMAND ${BORVALE} --no-such-flag ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "bad flag exited ${rc}")
endif()

# --map opens a built-in map past the menu and remembers it, as the map chooser does.
file(WRITE ${WORK}/cli_map.jsonl "{\"frames\": 5}\n{\"dump\": \"-\"}\n")
file(REMOVE_RECURSE ${WORK}/cli_map_data)
execute_process(COMMAND ${BORVALE} --headless --map 3 --data-dir ${WORK}/cli_map_data
                        --script ${WORK}/cli_map.jsonl
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--map 3 exited ${rc}")
endif()
string(JSON index GET "${out}" map index)
string(JSON shown GET "${out}" menu shown)
if(NOT index EQUAL 2 OR shown)
  message(FATAL_ERROR "--map 3: map index ${index}, menu shown ${shown}")
endif()

# The editor is driven like the play scene: opened by a script line or by --scene, with the
# same taps and buttons, and its own dump section. A scene that does not exist is refused.
file(WRITE ${WORK}/cli_editor.jsonl
     "{\"scene\": \"CreateMap\"}\n{\"button\": \"BrickWallButton\"}\n{\"tap\": [-10, -25.48]}\n"
     "{\"tap\": [-4, -25.48]}\n{\"dump\": \"-\"}\n")
file(REMOVE_RECURSE ${WORK}/cli_editor_data)
execute_process(COMMAND ${BORVALE} --headless --data-dir ${WORK}/cli_editor_data
                        --script ${WORK}/cli_editor.jsonl
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "editor script exited ${rc}: ${err}")
endif()
string(JSON blocks GET "${out}" editor blocks)
string(JSON kind GET "${out}" editor selectedKind)
if(NOT blocks EQUAL 2 OR NOT kind STREQUAL "BrickWall")
  message(FATAL_ERROR "editor dump: ${out}")
endif()

file(WRITE ${WORK}/cli_no_scene.jsonl "{\"scene\": \"NoSuchScene\"}\n")
execute_process(COMMAND ${BORVALE} --headless --script ${WORK}/cli_no_scene.jsonl
                ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 2 OR NOT err MATCHES "line 1: scene: no scene named 'NoSuchScene'")
  message(FATAL_ERROR "unknown scene: exit ${rc}, stderr: ${err}")
endif()
