# Runs the content generator with the seed the shipped levels were made with and fails when a
# file it writes differs from the one in the resources folder, or when the resources hold a
# level, path or chapter file the generator no longer makes.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GEN} --seed 7 --out ${OUT} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "tamrik-content failed (${rc})")
endif()
set(differences "")
foreach(dir LevelData GameData/AddonsData GameData/BridgesData)
  execute_process(COMMAND diff -r -q ${OUT}/${dir} ${RESOURCES}/${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    string(APPEND differences "${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
if(NOT differences STREQUAL "")
  message(FATAL_ERROR "the shipped content is not what seed 7 makes (run tamrik-content --seed 7):\n${differences}")
endif()
