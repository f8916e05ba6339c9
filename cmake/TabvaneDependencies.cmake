# Third-party libraries, each found once and exposed as an imported target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(ODBC REQUIRED IMPORTED_TARGET odbc)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET nettle)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(libssh CONFIG REQUIRED)

# The window only: without it nothing looks for Qt, so the command line
# builds on a machine that has none.
if(TABVANE_WINDOW)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  find_library(QSCINTILLA_LIBRARY NAMES qscintilla2_qt6 REQUIRED)
  find_path(QSCINTILLA_INCLUDE_DIR NAMES Qsci/qsciscintilla.h
            PATH_SUFFIXES x86_64-linux-gnu/qt6 qt6 REQUIRED)
  add_library(Tabvane::QScintilla INTERFACE IMPORTED)
  set_target_properties(Tabvane::QScintilla PROPERTIES
    INTERFACE_LINK_LIBRARIES "${QSCINTILLA_LIBRARY};Qt6::Widgets"
    INTERFACE_INCLUDE_DIRECTORIES "${QSCINTILLA_INCLUDE_DIR}"
    INTERFACE_COMPILE_DEFINITIONS "QSCINTILLA_DLL")
endif()

if(TABVANE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TABVANE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
