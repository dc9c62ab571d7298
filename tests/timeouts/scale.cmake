# Run by ctest (see CMakeLists.txt here): every suite's time-out
# (ORV_TEST_TIMEOUTS, name and seconds in turn) times ORV_TEST_WAIT_SCALE,
# rounded up. Read as the suites read it: a number of at least 1, else 1,
# which leaves the time-outs as they are.
set(scale "$ENV{ORV_TEST_WAIT_SCALE}")
if(NOT scale MATCHES "^([0-9]+)(\\.([0-9]*))?$")
    return()
endif()
# A whole factor and thousandths: ctest scripts count in integers.
set(whole "${CMAKE_MATCH_1}")
string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 thousandths)
string(REGEX REPLACE "^0+([0-9])" "\\1" whole "${whole}")
math(EXPR milli "${whole} * 1000 + 1${thousandths} - 1000")
if(milli LESS_EQUAL 1000)
    return()
endif()
list(LENGTH ORV_TEST_TIMEOUTS count)
set(i 0)
while(i LESS count)
    list(GET ORV_TEST_TIMEOUTS ${i} test)
    math(EXPR next "${i} + 1")
    list(GET ORV_TEST_TIMEOUTS ${next} seconds)
    math(EXPR scaled "(${seconds} * ${milli} + 999) / 1000")
    set_tests_properties(${test} PROPERTIES TIMEOUT ${scaled})
    math(EXPR i "${i} + 2")
endwhile()
