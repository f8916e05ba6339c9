# Build rules shared by every library, program, test and benchmark.

# Compiler flags for our own code: warnings, and the sanitizers when asked.
add_library(tabvane_flags INTERFACE)
target_compile_options(tabvane_flags INTERFACE -Wall -Wextra)
if(TABVANE_SANITIZE)
  set(TABVANE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  target_compile_options(tabvane_flags INTERFACE ${TABVANE_SANITIZER_FLAGS} -O1)
  target_link_options(tabvane_flags INTERFACE ${TABVANE_SANITIZER_FLAGS})
endif()

# Run-time options of the sanitizers: leaks of third-party libraries are
# listed in tests/sanitizers/lsan.supp, nothing of ours.
set(TABVANE_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizers/lsan.supp:print_suppressions=0")

# tabvane_add_library(<folder> [DEPENDS <targets>...] [EXCLUDE <subfolders>...])
# One static library per source folder, named tabvane_<folder> with "/" as
# "_", built from every .cpp below src/<folder> except the subfolders that
# are libraries of their own. Includes are rooted at src/, so code writes
# #include "log/Logger.h".
function(tabvane_add_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
  foreach(subfolder IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/src/${folder}/${subfolder}/")
  endforeach()
  string(REPLACE "/" "_" target "tabvane_${folder}")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} tabvane_flags)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS} tabvane_flags)
  endif()
endfunction()

# tabvane_add_test(<name> SOURCES <files>... [DEPENDS <targets>...]
#                  [LABELS <labels>...] [FIXTURES <fixtures>...] [OWN_MAIN])
# One GoogleTest program, run by CTest as one test that carries the labels
# (so `ctest -L access` runs a subset) and needs the fixtures (for example
# the PostgreSQL server). GoogleTest's own output names each failing case.
# OWN_MAIN: the sources (or DEPENDS) bring main(), as the window tests do
# to make their Qt application first.
function(tabvane_add_test name)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "SOURCES;DEPENDS;LABELS;FIXTURES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  if(ARG_OWN_MAIN)
    set(gtest_main_target GTest::gtest)
  else()
    set(gtest_main_target GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} tabvane_test_support_core
                        GTest::gmock ${gtest_main_target} tabvane_flags)
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  set(environment ${TABVANE_SANITIZER_ENV} "TABVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      "TABVANE_BINARY_DIR=${PROJECT_BINARY_DIR}" "TABVANE_RELEASE_DIR=${TABVANE_RELEASE_DIR}")
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${environment}")
  if(ARG_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${ARG_FIXTURES}")
  endif()
endfunction()

# tabvane_add_gzipped(<target> <files>...)
# A target built by default that keeps <file>.gz beside each file, as Debian
# ships manual pages and changelogs: best compression, and no name or time
# stamp inside, so the same file always gives the same bytes.
function(tabvane_add_gzipped target)
  set(outputs)
  foreach(file IN LISTS ARGN)
    add_custom_command(OUTPUT "${file}.gz"
                       COMMAND gzip -9nkf "${file}"
                       DEPENDS "${file}"
                       VERBATIM)
    list(APPEND outputs "${file}.gz")
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
