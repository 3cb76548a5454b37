# Run after a test program is linked: lists its test cases and writes one ctest entry per test
# suite, which runs the program once with a filter for that suite. One process a suite instead of
# one a case keeps the start-up cost of a program from dominating the run; a failure still shows
# the failing case in the program's output.
# Inputs: TEST_EXECUTABLE, CTEST_FILE, PROGRAM (the label and name prefix), TEST_ENVIRONMENT
# (a ;-list with | in place of ;), SLOW_SUITES (suites also labelled "slow", |-separated) and
# WORKING_DIR.
cmake_policy(SET CMP0057 NEW)
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIR}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${rc}):\n${listing}")
endif()

string(REPLACE "|" ";" environment "${TEST_ENVIRONMENT}")
string(REPLACE "|" ";" slow_suites "${SLOW_SUITES}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  # A suite line starts in column one and ends with a dot (typed suites add "  # TypeParam = ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)

set(out "# Written by SuiteTests.cmake from ${TEST_EXECUTABLE} --gtest_list_tests\n")
foreach(suite IN LISTS suites)
  set(name "${PROGRAM}:${suite}")
  set(labels "${PROGRAM}")
  if(suite IN_LIST slow_suites)
    list(REMOVE_ITEM slow_suites "${suite}")
    set(labels "${PROGRAM};slow")
  endif()
  string(APPEND out "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${suite}.*]=])\n")
  string(APPEND out "set_tests_properties([=[${name}]=] PROPERTIES LABELS [=[${labels}]=] "
                    "WORKING_DIRECTORY [=[${WORKING_DIR}]=] ENVIRONMENT [=[${environment}]=])\n")
endforeach()
if(slow_suites)
  message(FATAL_ERROR "${TEST_EXECUTABLE} has no suite ${slow_suites}, which its SLOW list names")
endif()
file(WRITE "${CTEST_FILE}" "${out}")
