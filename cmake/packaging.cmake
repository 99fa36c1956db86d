# Installing QUORVEX as a Debian program: the programs into bin/, the man pages (compressed, as
# Debian keeps them) into share/man/man1, the README, the sample study and the GPS sample into
# share/doc/quorvex, and `make deb` (CPack) for a .deb whose dependencies dpkg-shlibdeps works
# out. Included at the end of CMakeLists.txt, when every program target is defined. The programs
# look nothing up beside themselves or in the build folder: every path they open is typed by the
# user, so the installed tree runs wherever it is put.
include(GNUInstallDirs)

set(QUORVEX_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvex)

# Every companion program that is built joins quorvex.
set(QUORVEX_PROGRAMS)
foreach(program quorvex quorvex-export quorvex-import quorvex-kernel quorvex-locate)
  if(TARGET ${program})
    list(APPEND QUORVEX_PROGRAMS ${program})
  endif()
endforeach()
install(TARGETS ${QUORVEX_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Man pages: every man/NAME.1, gzip'd with no name or time stamp in it (gzip -n), so the same
# page always gives the same file.
file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
set(compressed_pages)
foreach(page ${man_pages})
  get_filename_component(name ${page} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND gzip -9 -n -c ${page} > ${compressed}
                     DEPENDS ${page} VERBATIM)
  list(APPEND compressed_pages ${compressed})
endforeach()

# The package's changelog and copyright, as Debian keeps them in share/doc/quorvex. The changelog
# carries the one version; its date is SOURCE_DATE_EPOCH's when that is set.
string(TIMESTAMP QUORVEX_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(QUORVEX_MAINTAINER "QUORVEX field biology team <quorvex@example.org>"
    CACHE STRING "Maintainer of the Debian package: name <address>")
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog
               @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${changelog}
                   DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(quorvex_documents ALL DEPENDS ${compressed_pages} ${changelog})

install(FILES ${compressed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog}
        DESTINATION ${QUORVEX_DOCDIR})
# The README's pictures, where its links look for them.
install(FILES ${CMAKE_SOURCE_DIR}/docs/harmonic_contours.png ${CMAKE_SOURCE_DIR}/docs/line_plot.png
              ${CMAKE_SOURCE_DIR}/docs/kernel_isopleths.png
        DESTINATION ${QUORVEX_DOCDIR}/docs)

# The sample study and what explains and drives it; the GPS sample and any other CSV of
# examples/.
file(GLOB example_tables CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.csv)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/study DESTINATION ${QUORVEX_DOCDIR}/examples)
install(FILES ${CMAKE_SOURCE_DIR}/examples/README.md ${example_tables}
        DESTINATION ${QUORVEX_DOCDIR}/examples)
install(PROGRAMS ${CMAKE_SOURCE_DIR}/examples/demo.sh DESTINATION ${QUORVEX_DOCDIR}/examples)

# The Debian package: quorvex_VERSION_ARCH.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${QUORVEX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "analysis of wildlife radio-telemetry field data")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "QUORVEX takes the observation files of a radio-tracking field crew through the\n"
    "whole analysis, at menus typed on the console: it sorts the compass bearings,\n"
    "fills in the coordinates of the receiving stations, triangulates the animals'\n"
    "locations, estimates home ranges (minimum convex and concave polygons, the 95%\n"
    "ellipse, the harmonic mean with activity contours) and plots locations and\n"
    "ranges on the terminal or on an HP-GL pen plotter. Companion programs turn the\n"
    "files into GeoJSON or CSV for GIS and statistics tools.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The installed tree, its man pages and its package, checked as a user meets them.
add_test(NAME installed_programs
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/installed_programs_test
                 ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} ${QUORVEX_PROGRAMS})
add_test(NAME man_pages COMMAND ${CMAKE_SOURCE_DIR}/tests/install/man_pages_test ${man_pages})
add_test(NAME deb_package
         COMMAND ${CMAKE_SOURCE_DIR}/tests/install/deb_package_test
                 ${CMAKE_BINARY_DIR} ${PROJECT_VERSION} ${QUORVEX_PROGRAMS})
# Both install from the build folder: one at a time.
set_tests_properties(installed_programs deb_package PROPERTIES RESOURCE_LOCK install_tree)
