# The RPG into map 1's crowd: a launcher left of the walkers, aimed level at their chests, then 40 s of
# its rockets dumped every half second. People must die, lose limbs and bleed, and the dead must
# come to rest.

# A player who has been through the tutorials: a lesson's dark panel would take the touches.
file(WRITE ${WORK}/people_rpg_data/settings.json "{\"tutorialComplete\": 6}")
execute_process(COMMAND ${BORVALE} --headless --seed 11 --data-dir ${WORK}/people_rpg_data
                        --script ${SCENARIOS}/people_rpg_crowd.jsonl
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "script exited ${rc}: ${err}")
endif()

string(STRIP "${out}" out)
string(REPLACE "\n" ";" dumps "${out}")
list(LENGTH dumps count)
if(NOT count EQUAL 81)
  message(FATAL_ERROR "expected 81 dumps, got ${count}")
endif()

list(GET dumps 0 before)
string(JSON total GET "${before}" people total)
string(JSON walking GET "${before}" people walking)
string(JSON dead GET "${before}" people dead)
if(total LESS 8 OR walking LESS 3 OR NOT dead EQUAL 0)
  message(FATAL_ERROR "before the volley: ${total} people, ${walking} walking, ${dead} dead")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/DumpNumbers.cmake)

# Blood must show: a splash plays for less than the time between dumps, so count those the
# pool handed out.
set(bloodSeen FALSE)
foreach(dump IN LISTS dumps)
  string(JSON blood ERROR_VARIABLE noBlood GET "${dump}" pools Effects/HumanBloodEffect handedOut)
  if(NOT noBlood AND blood GREATER 0)
    set(bloodSeen TRUE)
  endif()
endforeach()

# Over the last 3 s most of the dead lie still: a head moving under 5 cm. The rest may be in the
# air, or nudged by the blast that is still falling on the crowd every 3 s.
list(GET dumps -7 earlyDump)
list(GET dumps -1 lateDump)
string(JSON early GET "${earlyDump}" people humans)
string(JSON late GET "${lateDump}" people humans)
string(JSON people LENGTH "${early}")
math(EXPR lastPerson "${people} - 1")
set(deadEarly 0)
set(still 0)
foreach(p RANGE ${lastPerson})
  string(JSON alive GET "${early}" ${p} alive)
  if(alive)
    continue()
  endif()
  math(EXPR deadEarly "${deadEarly} + 1")
  string(JSON x0 GET "${early}" ${p} head 0)
  string(JSON y0 GET "${early}" ${p} head 1)
  string(JSON x1 GET "${late}" ${p} head 0)
  string(JSON y1 GET "${late}" ${p} head 1)
  foreach(v x0 y0 x1 y1)
    to_centimetres(${v})
  endforeach()
  math(EXPR moved2 "(${x1} - ${x0}) * (${x1} - ${x0}) + (${y1} - ${y0}) * (${y1} - ${y0})")
  if(moved2 LESS 25)
    math(EXPR still "${still} + 1")
  endif()
endforeach()

list(GET dumps -1 final)
string(JSON dead GET "${final}" people dead)
string(JSON limbsLost GET "${final}" people limbsLost)
string(JSON blasts GET "${final}" explosions)
message(STATUS "after ${blasts} blasts: ${dead} dead, ${limbsLost} limbs lost, blood seen "
               "${bloodSeen}, ${still} of ${deadEarly} dead lying still over the last 3 s")
if(dead LESS 1 OR limbsLost LESS 1)
  message(FATAL_ERROR "the volley killed ${dead} and tore off ${limbsLost} limbs")
endif()
if(NOT bloodSeen)
  message(FATAL_ERROR "no blood effect was shown")
endif()
math(EXPR stillTwice "${still} * 2")
if(still EQUAL 0 OR stillTwice LESS deadEarly)
  message(FATAL_ERROR "only ${still} of ${deadEarly} dead lay still over the last 3 s")
endif()
