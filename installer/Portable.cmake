# Makes the portable zip of the program's folder PROGRAM_DIR into OUTPUT: the folder FOLDER with
# the program's files in it, with their times, named in one order, with no owner or other
# attributes of the machine that made it, so that the same folder gives the same bytes.
# usage: cmake -DPROGRAM_DIR=... -DFOLDER=... -DOUTPUT=... -DZIP=... -P Portable.cmake
set(work ${OUTPUT}.work)
file(REMOVE_RECURSE ${work} ${OUTPUT})
file(COPY ${PROGRAM_DIR}/ DESTINATION ${work}/${FOLDER})
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${work} ${work}/${FOLDER}/*)
list(SORT files)
list(JOIN files "\n" listed)
file(WRITE ${work}/files.txt "${listed}\n")
# zip writes a file's time as the clock on the wall reads it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -X -D -q -9 ${OUTPUT} -@
                INPUT_FILE ${work}/files.txt WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${work})
