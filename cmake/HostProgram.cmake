# euklid_host_program(name source_dir): the program NAME of the CMake project in SOURCE_DIR, built
# for the build machine with its own compiler and Qt, in a folder of the current binary folder
# named as SOURCE_DIR is: a cross build runs it, and cannot run what it builds for the target. The
# target NAME builds it; ${name}_file is the program.
include(ExternalProject)
function(euklid_host_program name source_dir)
    cmake_path(GET source_dir FILENAME folder)
    set(binary_dir ${CMAKE_CURRENT_BINARY_DIR}/${folder})
    ExternalProject_Add(${name}
        SOURCE_DIR ${source_dir}
        BINARY_DIR ${binary_dir}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ${name}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        BUILD_BYPRODUCTS ${binary_dir}/${name})
    set(${name}_file ${binary_dir}/${name} PARENT_SCOPE)
endfunction()
