# Installing (cmake --install, make install PREFIX=...) and the Debian
# packages (make package):
#   tabvane         the command-line program and its manual page; no Qt
#   tabvane-window  the window program, its desktop entry and icon;
#                   depends on tabvane
# Each package's library dependencies are computed by dpkg-shlibdeps.
include(GNUInstallDirs)

install(TARGETS tabvane RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT cli)
install(FILES "${PROJECT_BINARY_DIR}/tabvane.1" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT cli)
install(TARGETS tabvane-window RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT window)
install(FILES "${PROJECT_SOURCE_DIR}/desktop/tabvane.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT window)
install(FILES "${PROJECT_SOURCE_DIR}/desktop/tabvane.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT window)

set(CPACK_PACKAGE_NAME tabvane)
set(CPACK_PACKAGE_VENDOR "The Tabvane project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Moves table data from Microsoft SQL Server into IBM DB2")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL cli window)
set(CPACK_COMPONENT_WINDOW_DEPENDS cli)
set(CPACK_COMPONENT_CLI_DESCRIPTION
    "Moves table data from Microsoft SQL Server into IBM DB2 (command line)\n"
    "Runs saved conversion sessions, workspaces and SQL scripts without a window or a\n"
    "display, from run scripts and cron, through unixODBC.")
set(CPACK_COMPONENT_WINDOW_DESCRIPTION
    "Moves table data from Microsoft SQL Server into IBM DB2 (window)\n"
    "The desktop window of tabvane: log on to both databases, browse them and run the\n"
    "conversion wizards.")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tabvane project")
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME tabvane)
set(CPACK_DEBIAN_CLI_PACKAGE_RECOMMENDS "tdsodbc")
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME tabvane-window)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION x11)

include(CPack)
