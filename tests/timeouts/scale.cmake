# Run by ctest (see CMakeLists.txt here): every suite's time-out
# (ORV_TEST_TIMEOUTS, name and seconds in turn) times ORV_TEST_WAIT_SCALE,
# rounded up. Read as the suites read it: a number of at least 1, else 1,
# which leaves the time-outs as they are.
#
# Each suite is told its time-out (ORV_CTEST_TIMEOUT, seconds), and QtTest's
# own (QTEST_FUNCTION_TIMEOUT, 300 s unless set) ends kQtTestMarginS before
# it: Qt 5's watchdog may miss the gap between two rows or functions and go
# on counting, so its limit is in effect the whole suite's, and it has to be
# ctest's, less the room QtTest needs to report the function it stopped and
# its stacks (gdb on a loaded machine takes seconds). A limit set by hand
# (QTEST_FUNCTION_TIMEOUT in ctest's environment) is kept.
set(kQtTestMarginS 20)
set(milli 1000)
set(scale "$ENV{ORV_TEST_WAIT_SCALE}")
if(scale MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    # A whole factor and thousandths: ctest scripts count in integers.
    set(whole "${CMAKE_MATCH_1}")
    string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 thousandths)
    string(REGEX REPLACE "^0+([0-9])" "\\1" whole "${whole}")
    math(EXPR milli "${whole} * 1000 + 1${thousandths} - 1000")
    if(milli LESS 1000)
        set(milli 1000)
    endif()
endif()
list(LENGTH ORV_TEST_TIMEOUTS count)
set(i 0)
while(i LESS count)
    list(GET ORV_TEST_TIMEOUTS ${i} test)
    math(EXPR next "${i} + 1")
    list(GET ORV_TEST_TIMEOUTS ${next} seconds)
    math(EXPR scaled "(${seconds} * ${milli} + 999) / 1000")
    set(environment "ORV_CTEST_TIMEOUT=set:${scaled}")
    if(NOT DEFINED ENV{QTEST_FUNCTION_TIMEOUT})
        # Half the time-out at least, for a short one.
        math(EXPR margin "${scaled} / 2")
        if(margin GREATER kQtTestMarginS)
            set(margin ${kQtTestMarginS})
        endif()
        math(EXPR qtTestMs "(${scaled} - ${margin}) * 1000")
        list(APPEND environment "QTEST_FUNCTION_TIMEOUT=set:${qtTestMs}")
    endif()
    # ENVIRONMENT_MODIFICATION (CMake 3.22) leaves a suite's own ENVIRONMENT be.
    set_tests_properties(${test} PROPERTIES TIMEOUT ${scaled} ENVIRONMENT_MODIFICATION "${environment}")
    math(EXPR i "${i} + 2")
endwhile()
