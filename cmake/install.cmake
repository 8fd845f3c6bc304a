# What `cmake --install` lays out, and the packages CPack makes of it: a Debian
# package from a native build, a zip from the Windows cross-build.

option(TARNWICK_REQUIRE_HOST "Fail to configure when the script host cannot be built" OFF)

if(WIN32)
  # A zip unpacks into one folder: the program at its top, beside its read-me.
  set(TARNWICK_INSTALL_BINDIR .)
  set(TARNWICK_INSTALL_KITDIR host)
  set(TARNWICK_INSTALL_DOCDIR .)
else()
  set(TARNWICK_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(TARNWICK_INSTALL_KITDIR ${CMAKE_INSTALL_DATADIR}/tarnwick/host)
  set(TARNWICK_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()

# Modes as a package wants them, whatever the umask of the build: files 0644,
# the program and every folder 0755.
set(_folder_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                 WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${_folder_mode})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${_folder_mode})

# The man page names the version, which is written once, in project().
set(TARNWICK_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/tarnwick.1)
configure_file(docs/tarnwick.1.in ${TARNWICK_MAN_PAGE} @ONLY)

install(TARGETS tarnwick RUNTIME DESTINATION ${TARNWICK_INSTALL_BINDIR})
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_STRIP)
  # A stripped install (the package's, or --strip) drops the compiler's notes
  # too, as Debian's own packages do.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${TARNWICK_INSTALL_BINDIR}/$<TARGET_FILE_NAME:tarnwick>\"
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()
if(TARNWICK_HOST_BUILT)
  # The served files and serve.py, ready to copy to a web server's document root.
  install(DIRECTORY ${TARNWICK_HOST_DIR}/ DESTINATION ${TARNWICK_INSTALL_KITDIR}
          FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
          DIRECTORY_PERMISSIONS ${_folder_mode})
elseif(TARNWICK_REQUIRE_HOST)
  message(FATAL_ERROR "TARNWICK_REQUIRE_HOST is set, but the script host cannot be built (see above)")
else()
  message(STATUS "Script host: an install or a package made from this build lacks it")
endif()
install(FILES README.md DESTINATION ${TARNWICK_INSTALL_DOCDIR})
install(DIRECTORY docs/ DESTINATION ${TARNWICK_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
install(DIRECTORY examples/ DESTINATION ${TARNWICK_INSTALL_DOCDIR}/examples
        FILES_MATCHING PATTERN "*.lst")

if(WIN32)
  # Notepad and the console expect CR LF; the repository keeps LF.
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/docs/windows-readme.txt _readme)
  string(CONFIGURE "${_readme}" _readme @ONLY)
  string(REPLACE "\n" "\r\n" _readme "${_readme}")
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/README-windows.txt "${_readme}")
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README-windows.txt DESTINATION .)
else()
  # Compressed as Debian installs them: gzip -9 with no name or time stamp in
  # the header, so that the same sources give the same bytes. The changelog is
  # that of a native package (its version has no Debian revision).
  find_program(TARNWICK_GZIP gzip REQUIRED)
  set(_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog)
  configure_file(cmake/debian/changelog ${_changelog} COPYONLY)
  foreach(_file IN ITEMS ${TARNWICK_MAN_PAGE} ${_changelog})
    execute_process(COMMAND ${TARNWICK_GZIP} -9 -n -c ${_file} OUTPUT_FILE ${_file}.gz
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  install(FILES ${TARNWICK_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${_changelog}.gz cmake/debian/copyright DESTINATION ${TARNWICK_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR "Tarnwick developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Turns ontology plans into interactive network-graph web pages")
set(CPACK_PACKAGE_HOMEPAGE_URL "")
set(CPACK_STRIP_FILES ON)
set(TARNWICK_PACKAGE_MAINTAINER "Tarnwick developers <tarnwick@example.org>" CACHE STRING
    "Maintainer named in the Debian package")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME tarnwick-${PROJECT_VERSION}-win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARNWICK_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION text)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # Depends is read off the program's shared libraries by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # The kit's serving command runs Python's own web server.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS python3)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "Tarnwick reads an ontology plan, a small sectioned text file in Korean 8-bit
text (KS X 1001 with an extended Hanja area) or in UTF-8/UTF-16, checks every
cross reference and writes one web page (UTF-8) that draws the plan as an
interactive network graph. The script host kit in /usr/share/tarnwick/host
serves the page's scripts, so the graph draws without internet access.")
endif()
include(CPack)
