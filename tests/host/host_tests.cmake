# The script host's modules under node's own test runner: no browser and no npm
# packages needed, only node (found by host/host.cmake).
if(NOT TARNWICK_NODE)
  message(STATUS "Script host tests: no node found; not registered")
  return()
endif()
add_test(NAME host.unit
         COMMAND ${TARNWICK_NODE} --test ${CMAKE_CURRENT_LIST_DIR}/
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(host.unit PROPERTIES LABELS host TIMEOUT 120)
