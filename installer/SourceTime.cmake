# Gives every file of FOLDER the source's time, which the installers and the zip record: the same
# source gives the same packages.
# usage: cmake -DFOLDER=... -P SourceTime.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/SourceDateEpoch.cmake)
file(GLOB_RECURSE files LIST_DIRECTORIES false ${FOLDER}/*)
execute_process(COMMAND touch -d @$ENV{SOURCE_DATE_EPOCH} ${files} COMMAND_ERROR_IS_FATAL ANY)
