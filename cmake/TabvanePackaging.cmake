# Installing (cmake --install, make install PREFIX=...) and the Debian
# packages (make package):
#   tabvane         the command-line program and its manual page; no Qt
#   tabvane-window  the window program, its manual page, desktop entry and
#                   icon; depends on tabvane (only with TABVANE_WINDOW)
# Each package's library dependencies are computed by dpkg-shlibdeps. Each
# carries the copyright file and the changelog of packaging/ in its
# documentation folder, and its manual pages gzipped, as Debian's tools
# (lintian) expect of a package.
include(GNUInstallDirs)

set(TABVANE_PACKAGE_MAINTAINER "Tabvane maintainers <maintainers@tabvane.example>"
    CACHE STRING "Maintainer field of the Debian packages: a name and an e-mail address")

# The changelog's newest entry is the version the packages get.
file(STRINGS "${PROJECT_SOURCE_DIR}/packaging/changelog" changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^tabvane \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with \"${changelog_head}\": its newest entry must be "
                      "version ${PROJECT_VERSION}, the version of the project.")
endif()

set(package_files "${PROJECT_BINARY_DIR}/packaging")
configure_file("${PROJECT_SOURCE_DIR}/packaging/changelog" "${package_files}/changelog" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/packaging/copyright" "${package_files}/copyright" @ONLY)
set(gzipped_package_files "${package_files}/changelog")
if(TABVANE_WINDOW)
  configure_file("${PROJECT_SOURCE_DIR}/desktop/tabvane-window.1.in" "${package_files}/tabvane-window.1" @ONLY)
  list(APPEND gzipped_package_files "${package_files}/tabvane-window.1")
endif()
tabvane_add_gzipped(tabvane_package_files ${gzipped_package_files})

set(man1 "${CMAKE_INSTALL_MANDIR}/man1")
install(TARGETS tabvane RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT cli)
install(FILES "${PROJECT_BINARY_DIR}/tabvane.1.gz" DESTINATION "${man1}" COMPONENT cli)
install(FILES "${package_files}/copyright" "${package_files}/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tabvane" COMPONENT cli)
if(TABVANE_WINDOW)
  install(TARGETS tabvane-window RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT window)
  install(FILES "${package_files}/tabvane-window.1.gz" DESTINATION "${man1}" COMPONENT window)
  install(FILES "${PROJECT_SOURCE_DIR}/desktop/tabvane.desktop"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT window)
  install(FILES "${PROJECT_SOURCE_DIR}/desktop/tabvane.svg"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT window)
  install(FILES "${package_files}/copyright" "${package_files}/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tabvane-window" COMPONENT window)
endif()

# Each component's description is its summary line, then the extended
# description (lines of at most 79 characters; an empty line parts
# paragraphs). No package-wide summary is set: CPack would put it in front
# of both.
set(CPACK_PACKAGE_NAME tabvane)
set(CPACK_PACKAGE_VENDOR "The Tabvane project")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL cli)
if(TABVANE_WINDOW)
  list(APPEND CPACK_COMPONENTS_ALL window)
  set(CPACK_COMPONENT_WINDOW_DEPENDS cli)
endif()
set(CPACK_COMPONENT_CLI_DESCRIPTION
    "move table data from Microsoft SQL Server into IBM DB2 (command line)
Tabvane copies tables and query results from Microsoft SQL Server into IBM
DB2 through unixODBC: it maps columns and types, can create the destination
tables, loads with Append, Replace, Update or Upsert, and writes a log and a
file of the rows the destination refused.

This package holds the command-line program, which runs saved conversion
sessions, workspaces and SQL scripts without a window or a display, from run
scripts and cron.")
set(CPACK_COMPONENT_WINDOW_DESCRIPTION
    "move table data from Microsoft SQL Server into IBM DB2 (window)
Tabvane copies tables and query results from Microsoft SQL Server into IBM
DB2 through unixODBC.

This package holds its desktop window: log on to both databases, browse
them, run SQL, and run the conversion wizards, whose sessions can be saved
and run again from the command line.")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TABVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME tabvane)
set(CPACK_DEBIAN_CLI_PACKAGE_RECOMMENDS "tdsodbc")
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME tabvane-window)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION x11)

include(CPack)
