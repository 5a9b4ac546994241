# Run after the test program is built: lists its tests and writes the ctest file that runs them. Each suite
# runs in one process (a process's start under the sanitisers costs more than most tests do), and each test
# of a window-run suite (named E2E) in its own, so the long runs go side by side and first.
#   PROGRAM  the test program    OUTPUT  the ctest file to write    WORKDIR  where the tests run
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed: ${status}")
endif()
# A parameterised test's line ends in a comment with its parameter, which can hold any character.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REGEX REPLACE "[][;\\\\]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

set(environment "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
set(body "")
set(suite "")
set(window_run OFF)
foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
        set(suite "${CMAKE_MATCH_1}")
        string(FIND "${suite}" "E2E" at)
        set(window_run OFF)
        if(at GREATER_EQUAL 0)
            set(window_run ON)
        endif()
        # A suite named Hostile... reads files that would hold a faulty game up: it fails on time instead.
        set(limit "")
        if(suite MATCHES "^Hostile")
            set(limit " TIMEOUT 120")
        endif()
        if(NOT window_run)
            string(APPEND body "add_test([=[${suite}]=] \"${PROGRAM}\" [=[--gtest_filter=${suite}.*]=])\n"
                "set_tests_properties([=[${suite}]=] PROPERTIES WORKING_DIRECTORY \"${WORKDIR}\""
                " ENVIRONMENT \"${environment}\"${limit})\n")
        endif()
    elseif(window_run AND line MATCHES "^  ([A-Za-z0-9_/]+)$")
        set(name "${suite}.${CMAKE_MATCH_1}")
        string(APPEND body "add_test([=[${name}]=] \"${PROGRAM}\" [=[--gtest_filter=${name}]=])\n"
            "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY \"${WORKDIR}\""
            " ENVIRONMENT \"${environment}\" COST 1000)\n")
    endif()
endforeach()
if(body STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} listed no tests")
endif()
file(WRITE "${OUTPUT}" "${body}")
