# The same source gives the same objects wherever it is built: the source folder is written as
# `.` and the build folder as `build`, in file names the code expands and in the debug
# information. The build folder's map comes last: GCC takes the last map that matches, and the
# build folder often lies inside the source folder.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)

# From format 2 on, Qt's resource compiler records the time of each file it embeds; those files
# are made by the build, so format 1 keeps the build's time out of the program.
set(EUKLID_RCC_OPTIONS --format-version 1)

# moc includes each header by its path from the include folder that holds it, rather than by a
# path from the build folder, which names where the source lies from there.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)
