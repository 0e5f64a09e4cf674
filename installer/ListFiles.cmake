# Writes, for the installer, the NSIS lines that install every file of PROGRAM_DIR (FILES) and the
# lines that remove them and then their folders, deepest first (UNFILES).
# usage: cmake -DPROGRAM_DIR=... -DFILES=... -DUNFILES=... -P ListFiles.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${PROGRAM_DIR} ${PROGRAM_DIR}/*)
list(SORT files)
if(NOT files)
    message(FATAL_ERROR "${PROGRAM_DIR} holds no files")
endif()

set(install "")
set(uninstall "")
set(folders "")
set(current_folder "/")
foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    string(REPLACE / \\ windows_file ${file})
    if(NOT folder STREQUAL "${current_folder}")
        set(current_folder "${folder}")
        string(REPLACE / \\ windows_folder "\\${folder}")
        if(folder STREQUAL "")
            set(windows_folder "")
        endif()
        string(APPEND install "SetOutPath \"$INSTDIR${windows_folder}\"\n")
        # Each folder and the folders above it, which an install creates too.
        while(NOT folder STREQUAL "")
            list(APPEND folders ${folder})
            get_filename_component(folder ${folder} DIRECTORY)
        endwhile()
    endif()
    string(APPEND install "File \"${PROGRAM_DIR}/${file}\"\n")
    string(APPEND uninstall "Delete \"$INSTDIR\\${windows_file}\"\n")
endforeach()

list(REMOVE_DUPLICATES folders)
# Reverse order puts a folder after every folder within it.
list(SORT folders)
list(REVERSE folders)
foreach(folder IN LISTS folders)
    string(REPLACE / \\ windows_folder ${folder})
    string(APPEND uninstall "RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()

file(WRITE ${FILES} "${install}")
file(WRITE ${UNFILES} "${uninstall}")
