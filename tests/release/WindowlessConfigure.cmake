# The command line without the window, on a machine without Qt: configures
# a fresh tree with TABVANE_WINDOW=OFF while Qt is made unfindable (any
# search for it is then an error), and checks what the tree would build: the
# program, its manual page, its package, the window's Qt-free logic with its
# widget-free tests and the other tests that need no window, and nothing of
# the window that needs Qt. Configuring only, so it stays cheap.
#   cmake -DSOURCE_DIR=<source> -DTREE=<fresh folder> -DGENERATOR=<generator> -P WindowlessConfigure.cmake
file(REMOVE_RECURSE "${TREE}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${TREE}" -G "${GENERATOR}"
          -DTABVANE_WINDOW=OFF -DTABVANE_BUILD_TESTS=ON -DTABVANE_RELEASE_DIR=
          -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Configuring without the window failed:\n${output}")
endif()

file(STRINGS "${TREE}/CMakeCache.txt" qt_entries REGEX "^(Qt6[A-Za-z]*_DIR|QT_[A-Z_]+|QSCINTILLA_[A-Z_]+):")
if(qt_entries)
  message(FATAL_ERROR "The tree without the window looked for Qt: ${qt_entries}")
endif()

file(READ "${TREE}/build.ninja" graph)
foreach(wanted "build tabvane:" "tabvane.1.gz" "tabvane_app_tests" "tabvane_e2e_session_tests"
               "libtabvane_uilogic.a" "tabvane_ui_decision_tests")
  string(FIND "${graph}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The tree without the window does not build \"${wanted}\".")
  endif()
endforeach()
# The window program, the Qt library (libtabvane_ui.a, not uilogic) and the
# tests that drive widgets.
foreach(unwanted "tabvane-window" "libtabvane_ui\\.a" "tabvane_ui_tests" "tabvane_ui_test_support")
  string(REGEX MATCH "${unwanted}" found "${graph}")
  if(found)
    message(FATAL_ERROR "The tree without the window builds \"${unwanted}\".")
  endif()
endforeach()

file(STRINGS "${TREE}/CPackConfig.cmake" components REGEX "^set\\(CPACK_COMPONENTS_ALL ")
if(NOT components STREQUAL "set(CPACK_COMPONENTS_ALL \"cli\")")
  message(FATAL_ERROR "The tree without the window packages: ${components}")
endif()
