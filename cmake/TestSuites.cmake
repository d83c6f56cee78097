# Read by ctest when it starts (through the TEST_INCLUDE_FILES of tests/): one ctest entry per suite of the test
# program, which runs that suite's tests one after another in one process, each from a fresh program state. The
# suites are listed again whenever the program is newer than the list.
#
# Each entry runs on a virtual display of its own (QVT_TEST_LAUNCHER), as tests read back what their windows show.
#
# The suites of QVT_SUITES_BY_TEST run one ctest entry per test instead (named "<suite>.<test>"): their tests each
# start the whole program several times over, so that one process for them all would come near the time-out of an
# entry on a loaded machine, and ctest spreads them over the cores like suites.
#
# In: QVT_TEST_PROGRAM (the test program), QVT_TEST_LAUNCHER (runs it on its own display) and QVT_SUITES_FILE
# (where the list of entries is kept).

set(QVT_SUITES_BY_TEST "ProgramTourTest" "EveryDrill/ProgramTourDrillTest")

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
  # The entries: a suite's name (every test of it), or "<suite>.<test>" for the suites run test by test.
  set(suite "")
  set(entries "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE " *#.*" "" line "${line}")
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^  ([^ ]+)" AND NOT suite MATCHES "(^|/)DISABLED_" AND NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
      string(REGEX REPLACE "^  ([^ ]+).*" "\\1" test "${line}")
      list(FIND QVT_SUITES_BY_TEST "${suite}" byTest)
      if(byTest GREATER -1)
        list(APPEND entries "${suite}.${test}")
      else()
        list(APPEND entries "${suite}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES entries)

  set(script "")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "\\.")
      set(filter "${entry}")
    else()
      set(filter "${entry}.*")
    endif()
    string(APPEND script
      "add_test([==[${entry}]==] [==[${QVT_TEST_LAUNCHER}]==] [==[${QVT_TEST_PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n"
      "set_tests_properties([==[${entry}]==] PROPERTIES TIMEOUT 600)\n")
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
