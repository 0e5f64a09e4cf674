# Read by cpack as it packages: a Debian package names a maintainer who can be written to.
include(${CMAKE_CURRENT_LIST_DIR}/Packager.cmake)
if(NOT DEFINED EUKLID_PACKAGER)
    message(FATAL_ERROR "Set DEBFULLNAME and DEBEMAIL to the name and address of the package's maintainer")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${EUKLID_PACKAGER}")

# Every file in the package takes the time of SOURCE_DATE_EPOCH, so that the same source gives the
# same package; unset, it is the time of the commit packaged.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    execute_process(COMMAND git log -1 --format=%ct
        WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}/..
        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR commit_time STREQUAL "")
        message(FATAL_ERROR "Set SOURCE_DATE_EPOCH to the time of the source packaged: it is not a git checkout to take the commit's time from")
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endif()
