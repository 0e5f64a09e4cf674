# The same source gives the same objects wherever it is built: the source folder is written as
# `.` and the build folder as `build`, in file names the code expands and in the debug
# information. The build folder's map comes last: GCC takes the last map that matches, and the
# build folder often lies inside the source folder.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
