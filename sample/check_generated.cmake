# Runs norvanta-sample-gen into WORK_DIR and fails when what it writes differs, byte for byte, from
# EXPECTED_CSV or EXPECTED_SVG (the committed files).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${GENERATOR} ${WORK_DIR}/norvanta.csv ${WORK_DIR}/map.svg
  RESULT_VARIABLE Status)
if(NOT Status EQUAL 0)
  message(FATAL_ERROR "norvanta-sample-gen failed (${Status})")
endif()

foreach(Pair "norvanta.csv|${EXPECTED_CSV}" "map.svg|${EXPECTED_SVG}")
  string(REPLACE "|" ";" Pair "${Pair}")
  list(GET Pair 0 Written)
  list(GET Pair 1 Committed)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${Written} ${Committed}
    RESULT_VARIABLE Differs)
  if(NOT Differs EQUAL 0)
    message(FATAL_ERROR "${Committed} is not what norvanta-sample-gen writes (see ${WORK_DIR}/${Written}); "
                        "rewrite it with: cmake --build BUILD --target sample-regenerate")
  endif()
endforeach()
