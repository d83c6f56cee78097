# Read by ctest when it starts (through the TEST_INCLUDE_FILES of tests/): one ctest entry per suite of the test
# program, which runs that suite's tests one after another in one process, each from a fresh program state. The
# suites are listed again whenever the program is newer than the list.
#
# Each entry runs on a virtual display of its own (QVT_TEST_LAUNCHER), as tests read back what their windows show.
#
# In: QVT_TEST_PROGRAM (the test program), QVT_TEST_LAUNCHER (runs it on its own display) and QVT_SUITES_FILE
# (where the list of entries is kept).

function(qvt_write_suites)
  execute_process(COMMAND "${QVT_TEST_PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    # An entry that runs the listing again, so that ctest reports the failure with its output; the next ctest
    # run lists again.
    file(REMOVE "${QVT_SUITES_FILE}")
    add_test(ListTheTests "${QVT_TEST_PROGRAM}" --gtest_list_tests)
    return()
  endif()

  # Suites stand at the start of a line and end with a point; their tests follow, indented. Comments (type and
  # value parameters) follow a '#'.
  string(REPLACE ";" "," listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suite "")
  set(suites "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)" AND NOT suite MATCHES "(^|/)DISABLED_" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      list(APPEND suites "${suite}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)

  set(script "")
  foreach(suite IN LISTS suites)
    string(APPEND script
      "add_test([==[${suite}]==] [==[${QVT_TEST_LAUNCHER}]==] [==[${QVT_TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT 600)\n")
  endforeach()
  file(WRITE "${QVT_SUITES_FILE}" "${script}")
endfunction()

if(NOT EXISTS "${QVT_SUITES_FILE}" OR NOT "${QVT_SUITES_FILE}" IS_NEWER_THAN "${QVT_TEST_PROGRAM}"
   OR NOT "${QVT_SUITES_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  qvt_write_suites()
endif()
if(EXISTS "${QVT_SUITES_FILE}")
  include("${QVT_SUITES_FILE}")
endif()
