# Helpers shared by every subsystem's CMakeLists.

set(HALVANEMOLD_WARNINGS -Wall -Wextra)

# halvane_library(name [QT] DEPS lib...): a static library of every .cpp under src/<name>/.
# Sources are globbed so that adding a file to a subsystem needs no edit here.
function(halvane_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT srcs)
    return()  # a subsystem whose first code has not arrived yet
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE ${HALVANEMOLD_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
endfunction()

# halvane_tests(name DEPS lib...): one GoogleTest executable per subsystem, labelled with its name.
function(halvane_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_compile_options(test_${name} PRIVATE ${HALVANEMOLD_WARNINGS})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(test_${name}
    PROPERTIES LABELS ${name}
               ENVIRONMENT "HALVANEMOLD_SOURCE_DIR=${CMAKE_SOURCE_DIR};QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
