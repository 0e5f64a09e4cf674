# Debian package of euklid, made with `cpack -G DEB` in the build directory.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME euklid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "euklid developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "exercise in finding the greatest common divisor by Euclid's algorithm")
set(CPACK_PACKAGE_DESCRIPTION [=[
The program sets two four-digit numbers, and the learner finds their greatest
common divisor by working Euclid's algorithm, one division per row of a grid.
Every row is judged when the learner presses the check button: wrong entries
are erased, and the last row ends with praise and the divisor found.

All texts of the program are in Slovak.]=])

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The maintainer is whoever makes the package, named when cpack runs.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackagerConfig.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${EUKLID_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries shlibdeps finds: the serif and sans faces the layout is measured in, and
# Qt's Slovak texts, which the program loads by name. Without Qt's Wayland platform the window
# opens on a Wayland desktop only through Xwayland.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_STRIP_FILES ON)
# Directories CPack creates itself would otherwise take the umask of whoever runs it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

include(CPack)
