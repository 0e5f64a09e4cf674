# Run by `cmake --install` and CPack: installs the changelog signed by the packager.
include(${CMAKE_CURRENT_LIST_DIR}/Packager.cmake)
if(NOT DEFINED EUKLID_PACKAGER)
    message(STATUS "No changelog: DEBFULLNAME and DEBEMAIL do not name a packager to sign it")
    return()
endif()
configure_file(${EUKLID_CHANGELOG} ${EUKLID_CHANGELOG_WORK}/changelog @ONLY)
# -n keeps name and time stamp out of the archive, so rebuilds are byte-identical.
execute_process(COMMAND ${EUKLID_GZIP} -9nf ${EUKLID_CHANGELOG_WORK}/changelog COMMAND_ERROR_IS_FATAL ANY)
file(INSTALL ${EUKLID_CHANGELOG_WORK}/changelog.gz DESTINATION ${CMAKE_INSTALL_PREFIX}/${EUKLID_DOCDIR})
