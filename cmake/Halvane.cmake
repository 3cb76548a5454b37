# Helpers shared by every subsystem's CMakeLists.

# -Wnon-virtual-dtor: a class with virtual functions destroyed through a base without a virtual
# destructor; -Woverloaded-virtual: an override that hides the base's other overloads;
# -Wconversion: an implicit conversion that may change a value (a double kept in a float or an
# int, a size kept in a narrower integer): a conversion that is meant says so with a static_cast;
# -Wold-style-cast: a C cast, which can become a reinterpret_cast or drop const unseen.
set(HALVANEMOLD_WARNINGS -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Wconversion -Wold-style-cast)

# Precompiled headers: the standard library, Qt and GoogleTest headers dominate the compile time
# of most files, so each target parses them once. Only outside headers go in: a change to a
# project header never rebuilds a precompiled header. Turn off to check that every file includes
# what it uses.
option(HALVANEMOLD_PCH "Precompile the standard, Qt and GoogleTest headers per target" ON)
set(HALVANEMOLD_PCH_STD <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <functional>
    <map> <memory> <optional> <string> <string_view> <utility> <vector>)
set(HALVANEMOLD_PCH_QT <QApplication> <QImage> <QKeyEvent> <QLabel> <QMouseEvent> <QPainter>
    <QPushButton> <QVBoxLayout> <QWidget>)

# Gives a target its precompiled headers: the standard set, Qt's when it is a Qt target, and
# GoogleTest's for a test program.
function(halvane_precompile target qt gtest)
  if(NOT HALVANEMOLD_PCH)
    return()
  endif()
  set(headers ${HALVANEMOLD_PCH_STD})
  if(qt)
    list(APPEND headers ${HALVANEMOLD_PCH_QT})
  endif()
  if(gtest)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# halvane_library(name [QT] DEPS lib...): a static library of every .cpp under src/<name>/; QT
# marks a library built on Qt. Sources are globbed so that adding a file needs no edit here.
function(halvane_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT srcs)
    return()  # a subsystem whose first code has not arrived yet
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${HALVANEMOLD_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  halvane_precompile(${name} "${ARG_QT}" OFF)
endfunction()

# Test programs are built in batches of test files (one compiler run per batch) and with light
# optimisation: most of their compile time went into the shared headers and into optimising
# assertion code that runs once. The code under test keeps the build type's optimisation.
option(HALVANEMOLD_UNITY_TESTS "Compile the test files of each test program in batches" ON)
set(HALVANEMOLD_UNITY_BATCH 8)

# halvane_tests(name [QT] DEPS lib... [ALONE file...] [SLOW suite...]): one GoogleTest executable
# per subsystem, built from every .cpp file below the calling folder (its topic subfolders
# included), labelled with its name; QT marks tests that use Qt. ALONE names test files (paths
# from the calling folder) compiled on their own, outside the batches: files whose file-local
# helpers share a name with those of a file that the path order puts in the same batch. SLOW names
# suites that also take the label "slow" (a quick local run leaves them out with -LE slow; a plain
# ctest run, as CI's, keeps them).
function(halvane_tests name)
  cmake_parse_arguments(ARG "QT" "" "DEPS;ALONE;SLOW" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_compile_options(test_${name} PRIVATE ${HALVANEMOLD_WARNINGS})
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(test_${name} PRIVATE -Og)
  endif()
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} testsupport GTest::gtest GTest::gmock)
  halvane_precompile(test_${name} "${ARG_QT}" ON)
  if(HALVANEMOLD_UNITY_TESTS)
    set_target_properties(test_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${HALVANEMOLD_UNITY_BATCH})
    foreach(alone IN LISTS ARG_ALONE)
      if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${alone})
        message(FATAL_ERROR "halvane_tests(${name}): ALONE names ${alone}, which is not there")
      endif()
    endforeach()
    if(ARG_ALONE)
      set_source_files_properties(${ARG_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endif()
  halvane_register_suites(test_${name} ${name}
    "HALVANEMOLD_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_QPA_PLATFORM=offscreen" "${ARG_SLOW}")
endfunction()

# halvane_register_suites(target program environment [slow]): after each link of target, its test
# suites are listed and registered with ctest, one entry "program:Suite" each, labelled program
# (and "slow" for the suites of the slow list).
function(halvane_register_suites target program environment)
  set(slow "${ARGV3}")
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  string(REPLACE ";" "|" env "${environment}")
  string(REPLACE ";" "|" slow "${slow}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D TEST_EXECUTABLE=$<TARGET_FILE:${target}> -D CTEST_FILE=${ctest_file}
            -D PROGRAM=${program} -D "TEST_ENVIRONMENT=${env}" -D "SLOW_SUITES=${slow}"
            -D WORKING_DIR=${CMAKE_CURRENT_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/SuiteTests.cmake
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  file(WRITE ${include_file}
       "if(EXISTS \"${ctest_file}\")\n  include(\"${ctest_file}\")\nelse()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# A display test: the test program run under xvfb-run (a virtual X server) with a GoogleTest
# filter, on Qt's xcb platform. LABELS (default "gui"), TIMEOUT (default 120 s), LARGE_SCREEN (a
# 1280 x 1024 screen), WORKING_DIRECTORY (the calling folder's build folder, where screenshots
# stay) and ENV (more NAME=value variables) as the test needs. Nothing without xvfb-run or the
# program.
function(halvane_display_test name program filter)
  cmake_parse_arguments(ARG "LARGE_SCREEN;WORKING_DIRECTORY" "TIMEOUT" "LABELS;ENV" ${ARGN})
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN OR NOT TARGET ${program})
    return()
  endif()
  set(screen)
  if(ARG_LARGE_SCREEN)
    set(screen -s "-screen 0 1280x1024x24")
  endif()
  add_test(NAME ${name} COMMAND ${XVFB_RUN} -a ${screen} $<TARGET_FILE:${program}> --gtest_filter=${filter})
  if(NOT ARG_LABELS)
    set(ARG_LABELS gui)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
                       ENVIRONMENT "QT_QPA_PLATFORM=xcb;${ARG_ENV}")
  if(ARG_WORKING_DIRECTORY)
    set_tests_properties(${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
endfunction()

# halvane_link_closure(target out): every target target reaches through the libraries it links,
# directly or through theirs, each once; out_chains gives, for each, the chain that reaches it
# ("a -> b -> c").
function(halvane_link_closure target out)
  get_target_property(direct ${target} LINK_LIBRARIES)
  set(queue)
  foreach(lib IN LISTS direct)
    if(NOT lib STREQUAL "" AND NOT lib MATCHES "-NOTFOUND$")
      list(APPEND queue "${lib}|${target} -> ${lib}")
    endif()
  endforeach()
  set(seen)
  set(chains)
  while(queue)
    list(POP_FRONT queue item)
    string(REPLACE "|" ";" parts "${item}")
    list(GET parts 0 lib)
    list(GET parts 1 chain)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    list(APPEND chains "${chain}")
    if(NOT TARGET ${lib})
      continue()
    endif()
    get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(n IN LISTS next)
      if(NOT n STREQUAL "" AND NOT n MATCHES "-NOTFOUND$")
        list(APPEND queue "${n}|${chain} -> ${n}")
      endif()
    endforeach()
  endwhile()
  set(${out} "${seen}" PARENT_SCOPE)
  set(${out}_chains "${chains}" PARENT_SCOPE)
endfunction()

# halvane_require_no_qt(target): stops the configuration when target reaches a Qt library through
# the libraries it links, directly or through theirs, naming the chain that reaches it. The
# window-free libraries and their tests keep this way.
function(halvane_require_no_qt target)
  if(NOT TARGET ${target})
    return()
  endif()
  halvane_link_closure(${target} reached)
  foreach(chain IN LISTS reached_chains)
    string(REGEX REPLACE ".* -> " "" lib "${chain}")
    if(lib MATCHES "^Qt[0-9]*::")
      message(FATAL_ERROR "${target} must link no Qt library, but reaches one: ${chain}")
    endif()
  endforeach()
endfunction()

# halvane_include_direction_test(): a test (label "style") that every include of one library's
# headers by another follows the libraries' links (IncludeDirection.cmake).
function(halvane_include_direction_test)
  set(allowed)
  foreach(sub IN LISTS HALVANEMOLD_SUBSYSTEMS)
    if(NOT TARGET ${sub})
      continue()
    endif()
    halvane_link_closure(${sub} reached)
    set(reach)
    foreach(lib IN LISTS reached)
      if(lib IN_LIST HALVANEMOLD_SUBSYSTEMS)
        list(APPEND reach ${lib})
      endif()
    endforeach()
    string(REPLACE ";" "," reach "${reach}")
    list(APPEND allowed "${sub}=${reach}")
  endforeach()
  string(REPLACE ";" "|" allowed "${allowed}")
  add_test(NAME structure:IncludeDirection
           COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${CMAKE_SOURCE_DIR}/src -D "ALLOWED=${allowed}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/IncludeDirection.cmake)
  set_tests_properties(structure:IncludeDirection PROPERTIES LABELS style)
  # The fixture tree: a low library that includes from the one above it.
  add_test(NAME structure:IncludeDirectionFindsFault
           COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${CMAKE_SOURCE_DIR}/tests/data/include_direction
                   -D "ALLOWED=low=|high=low" -P ${CMAKE_SOURCE_DIR}/cmake/IncludeDirection.cmake)
  set_tests_properties(structure:IncludeDirectionFindsFault PROPERTIES LABELS style
    PASS_REGULAR_EXPRESSION "include_direction/low/Low.h:5: low includes from high")
endfunction()
