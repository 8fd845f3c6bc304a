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

# The man page names the version, which is written once, in project().
set(TARNWICK_MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/tarnwick.1)
configure_file(docs/tarnwick.1.in ${TARNWICK_MAN_PAGE} @ONLY)

install(TARGETS tarnwick RUNTIME DESTINATION ${TARNWICK_INSTALL_BINDIR})
if(TARNWICK_HOST_BUILT)
  # The served files and serve.py, ready to copy to a web server's document root.
  install(DIRECTORY ${TARNWICK_HOST_DIR}/ DESTINATION ${TARNWICK_INSTALL_KITDIR}
          USE_SOURCE_PERMISSIONS)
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
  install(FILES ${TARNWICK_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
