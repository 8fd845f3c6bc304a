# The man page must format without a single warning: groff prints them on
# standard error and still exits 0, so any output at all fails the test.
execute_process(COMMAND ${GROFF} -ww -man -z ${PAGE}
                RESULT_VARIABLE _result ERROR_VARIABLE _warnings OUTPUT_QUIET)
if(NOT _result EQUAL 0 OR NOT _warnings STREQUAL "")
  message(FATAL_ERROR "groff on ${PAGE} (status ${_result}):\n${_warnings}")
endif()
