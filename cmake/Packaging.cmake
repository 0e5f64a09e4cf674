# Debian package of euklid, made with `cpack -G DEB` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME euklid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "euklid developers")
set(CPACK_PACKAGE_CONTACT "euklid developers <euklid@users.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "exercise in finding the greatest common divisor by Euclid's algorithm")
set(CPACK_PACKAGE_DESCRIPTION [=[
The program sets two four-digit numbers, and the learner finds their greatest
common divisor by working Euclid's algorithm, one division per row of a grid.
Every row is judged when the learner presses the check button: wrong entries
are erased, and the last row ends with praise and the divisor found.

All texts of the program are in Slovak.]=])
set(CPACK_PACKAGE_HOMEPAGE_URL "https://euklid.example.org/")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_STRIP_FILES ON)
# Directories CPack creates itself would otherwise take the umask of whoever runs it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

include(CPack)
