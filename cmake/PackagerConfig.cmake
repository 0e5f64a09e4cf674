# Read by cpack as it packages: a Debian package names a maintainer who can be written to.
include(${CMAKE_CURRENT_LIST_DIR}/Packager.cmake)
if(NOT DEFINED EUKLID_PACKAGER)
    message(FATAL_ERROR "Set DEBFULLNAME and DEBEMAIL to the name and address of the package's maintainer")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${EUKLID_PACKAGER}")

include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
