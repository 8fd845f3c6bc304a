# The script host: the folder that a web server serves at the page's two hosts,
# bundled by esbuild (host/build.js) with node from the npm packages (npm ci).
# The program never needs it: without node or node_modules it is left out, with
# a message.
set(TARNWICK_HOST_DIR "${PROJECT_BINARY_DIR}/host" CACHE PATH
    "Folder the script host is built into (serve it with its serve.py)")

find_program(TARNWICK_NODE NAMES node nodejs
             DOC "Node.js, which builds the script host and runs its tests and the browser tests")
# The packages the build reads: the bundler, and what it bundles into network.js.
set(_packages)
foreach(_package IN ITEMS esbuild vis-network vis-data dompurify d3-force d3-hierarchy)
  list(APPEND _packages ${PROJECT_SOURCE_DIR}/node_modules/${_package}/package.json)
endforeach()
set(TARNWICK_HOST_BUILT OFF)
if(NOT TARNWICK_NODE)
  set(_missing "no node found; not built (install Node.js, npm ci, configure again)")
else()
  foreach(_package IN LISTS _packages)
    if(NOT EXISTS ${_package})
      cmake_path(GET _package PARENT_PATH _folder)
      cmake_path(RELATIVE_PATH _folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
      set(_missing "${_folder} missing; not built (npm ci at the repository root, then "
                   "configure again)")
      break()
    endif()
  endforeach()
endif()
if(_missing)
  message(STATUS "Script host: ${_missing}")
  # The target stays, so that naming it says why there is no script host.
  add_custom_target(tarnwick_host COMMAND ${CMAKE_COMMAND} -E echo "Script host: ${_missing}"
                    VERBATIM)
  return()
endif()
set(TARNWICK_HOST_BUILT ON)

# Every file under host/: a module added there, of any kind, rebuilds the kit.
file(GLOB_RECURSE _host_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*)
set(_stamp ${PROJECT_BINARY_DIR}/host.stamp)
# What the program's built-in kit waits for (page/CMakeLists.txt).
set(TARNWICK_HOST_STAMP ${_stamp})
add_custom_command(
  OUTPUT ${_stamp}
  COMMAND ${TARNWICK_NODE} ${CMAKE_CURRENT_LIST_DIR}/build.js --out ${TARNWICK_HOST_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
  DEPENDS ${_host_sources} ${PROJECT_SOURCE_DIR}/package-lock.json ${_packages}
  COMMENT "Building the script host in ${TARNWICK_HOST_DIR}"
  VERBATIM)
add_custom_target(tarnwick_host ALL DEPENDS ${_stamp})
