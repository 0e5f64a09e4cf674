# Every file packaged takes the time of SOURCE_DATE_EPOCH, so that the same source gives the same
# package; unset, it is the time of the commit packaged.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(COMMAND git log -1 --format=%ct
        WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/..
        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR commit_time STREQUAL "")
        message(FATAL_ERROR "Set SOURCE_DATE_EPOCH to the time of the source packaged: it is not a git checkout to take the commit's time from")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endif()
