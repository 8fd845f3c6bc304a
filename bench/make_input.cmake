# The writer of the benchmarks' inputs. The browser tests draw its full-capacity
# plan too, so it is built with the tests as well as with the benchmarks.
include_guard(GLOBAL)
add_executable(tarnwick_make_input ${CMAKE_CURRENT_LIST_DIR}/make_input.cpp)
target_link_libraries(tarnwick_make_input PRIVATE tarnwick_plan)
tarnwick_warnings(tarnwick_make_input)
