# euklid for Windows: a GUI-subsystem program, so that no console opens beside it, with its icon,
# version and manifest, installed as a folder that holds everything it loads: Qt's libraries, its
# platform and style plugins, the compiler's runtime, Qt's Slovak texts and the qt.conf that finds
# them.
set_target_properties(euklid PROPERTIES WIN32_EXECUTABLE ON)
set(resources ${PROJECT_BINARY_DIR}/assets/euklid.rc)
target_sources(euklid PRIVATE ${resources})
set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS
                            "${PROJECT_BINARY_DIR}/assets/euklid.ico;${PROJECT_BINARY_DIR}/assets/euklid.manifest")
add_dependencies(euklid euklid_assets)

# strip, with --strip, stamps each file with the time of SOURCE_DATE_EPOCH, the source's, so that
# the same source gives the same files; first, for the program too.
install(CODE "include(${PROJECT_SOURCE_DIR}/cmake/SourceDateEpoch.cmake)")
install(TARGETS euklid RUNTIME DESTINATION .)
set(libraries $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>)
set(stripped $<TARGET_FILE_NAME:Qt6::Core> $<TARGET_FILE_NAME:Qt6::Gui> $<TARGET_FILE_NAME:Qt6::Widgets>
    platforms/$<TARGET_FILE_NAME:Qt6::QWindowsIntegrationPlugin>
    styles/$<TARGET_FILE_NAME:Qt6::QWindowsVistaStylePlugin>)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The compiler's runtime, as the compiler finds it: C++ library, unwinder, threads, stack protector.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${dll}")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND libraries ${path})
    list(APPEND stripped ${dll})
    cmake_path(GET path PARENT_PATH folder)
    list(APPEND runtime_dirs ${folder})
endforeach()
list(REMOVE_DUPLICATES runtime_dirs)
set(EUKLID_RUNTIME_DIRS ${runtime_dirs} CACHE INTERNAL "The folders of the compiler's runtime libraries")
install(FILES ${libraries} DESTINATION .)

find_file(EUKLID_QT_SLOVAK qtbase_sk.qm PATHS ${QT_HOST_PATH}/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${EUKLID_QT_SLOVAK} DESTINATION translations)
# Qt's folders, plugins and translations among them, from the program's folder.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/program/qt.conf "[Paths]\nPrefix = .\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/program/qt.conf DESTINATION .)

# With --strip, Qt's and the compiler's libraries too, not only the program.
list(TRANSFORM stripped PREPEND "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/")
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} ${stripped} COMMAND_ERROR_IS_FATAL ANY)
endif()")
