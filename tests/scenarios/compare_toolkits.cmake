# cmake -DRUNNER=norvanta-scenario -DSCENARIO=FILE -P compare_toolkits.cmake: runs a scenario file that has no
# expected lines on the memory toolkit and on the Qt widgets, and fails unless both print the same. The two
# transcripts are kept beside the file (FILE.memory, FILE.qt) to be compared when they differ.
foreach(Toolkit memory qt)
  execute_process(COMMAND ${RUNNER} --toolkit=${Toolkit} ${SCENARIO}
                  OUTPUT_FILE ${SCENARIO}.${Toolkit} ERROR_VARIABLE Errors RESULT_VARIABLE Status)
  if(NOT Status EQUAL 0)
    message(FATAL_ERROR "${SCENARIO} on the ${Toolkit} toolkit ends with ${Status}: ${Errors}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCENARIO}.memory ${SCENARIO}.qt RESULT_VARIABLE Differ)
if(NOT Differ EQUAL 0)
  message(FATAL_ERROR "the toolkits print ${SCENARIO} differently: compare ${SCENARIO}.memory with ${SCENARIO}.qt")
endif()
