# The program file's resources on Windows: the icon, made of the same renders as on Linux, the
# version, with the holder and years of the copyright file, and the manifest that tells Windows
# which systems the program is written for.
find_program(ICOTOOL icotool REQUIRED)

set(EUKLID_ICO ${CMAKE_CURRENT_BINARY_DIR}/euklid.ico)
set(ico_bitmaps)
foreach(size IN LISTS EUKLID_ICON_SIZES)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/${app_id}.png)
    # The largest kept as PNG, which Windows reads at that size; a bitmap would be 256 kB.
    if(size EQUAL 256)
        set(ico_raw --raw=${png})
    else()
        list(APPEND ico_bitmaps ${png})
    endif()
    list(APPEND ico_pngs ${png})
endforeach()
add_custom_command(
    OUTPUT ${EUKLID_ICO}
    COMMAND ${ICOTOOL} --create --output=${EUKLID_ICO} ${ico_bitmaps} ${ico_raw}
    DEPENDS ${ico_pngs} ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Making the program file's icon"
    VERBATIM)
list(APPEND generated ${EUKLID_ICO})

file(STRINGS copyright holder_line REGEX "^Copyright: " LIMIT_COUNT 1)
if(NOT holder_line MATCHES "^Copyright: ([0-9, -]+) (.+)$")
    message(FATAL_ERROR "assets/copyright: no 'Copyright: YEARS HOLDER' line")
endif()
set(EUKLID_COPYRIGHT_YEARS ${CMAKE_MATCH_1})
set(EUKLID_COPYRIGHT_HOLDER ${CMAKE_MATCH_2})
# The title the program gives itself, started as euklid.exe.
set(EUKLID_TITLE euklid)
set(EUKLID_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/euklid.manifest)
configure_file(euklid.manifest.in ${EUKLID_MANIFEST} @ONLY)
configure_file(euklid.rc.in ${CMAKE_CURRENT_BINARY_DIR}/euklid.rc @ONLY)
