# The script host: the folder that a web server serves at the page's two hosts,
# built by host/build.js with node from the npm packages (npm ci). The program
# never needs it: without node or node_modules it is left out, with a message.
set(TARNWICK_HOST_DIR "${PROJECT_BINARY_DIR}/host" CACHE PATH
    "Folder the script host is built into (serve it with its serve.py)")

find_program(TARNWICK_NODE NAMES node nodejs
             DOC "Node.js, which builds the script host and runs its tests and the browser tests")
set(_vis ${PROJECT_SOURCE_DIR}/node_modules/vis-network/package.json)
set(TARNWICK_HOST_BUILT OFF)
if(NOT TARNWICK_NODE)
  set(_missing "no node found; not built (install Node.js, npm ci, configure again)")
elseif(NOT EXISTS ${_vis})
  set(_missing "node_modules/vis-network missing; not built (npm ci at the repository root, then configure again)")
endif()
if(_missing)
  message(STATUS "Script host: ${_missing}")
  # The target stays, so that naming it says why there is no script host.
  add_custom_target(tarnwick_host COMMAND ${CMAKE_COMMAND} -E echo "Script host: ${_missing}"
                    VERBATIM)
  return()
endif()
set(TARNWICK_HOST_BUILT ON)

file(GLOB_RECURSE _host_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.js
     ${CMAKE_CURRENT_LIST_DIR}/*.py ${CMAKE_CURRENT_LIST_DIR}/*.txt
     ${CMAKE_CURRENT_LIST_DIR}/static/*)
set(_stamp ${PROJECT_BINARY_DIR}/host.stamp)
# What the program's built-in kit waits for (page/CMakeLists.txt).
set(TARNWICK_HOST_STAMP ${_stamp})
add_custom_command(
  OUTPUT ${_stamp}
  COMMAND ${TARNWICK_NODE} ${CMAKE_CURRENT_LIST_DIR}/build.js --out ${TARNWICK_HOST_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
  DEPENDS ${_host_sources} ${PROJECT_SOURCE_DIR}/package-lock.json ${_vis}
  COMMENT "Building the script host in ${TARNWICK_HOST_DIR}"
  VERBATIM)
add_custom_target(tarnwick_host ALL DEPENDS ${_stamp})
