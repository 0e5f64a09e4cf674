# Makes the MSI of the program's folder PROGRAM_DIR as VERSION into OUTPUT, with Debian's wixl.
# Each version has its ProductCode, derived from the version under the one UpgradeCode; the package
# code is derived from what the package holds. wixl stamps the time it runs, so it runs at the
# source's; it writes Slovak text in the Central European code page only as WINDOWS_LANGUAGE=sk
# tells it, and declares none, so msibuild declares it.
# usage: cmake -DPROGRAM_DIR=... -DWXS=... -DOUTPUT=... -DVERSION=... -DNAME=... -DPUBLISHER=...
#        -DMENU_NAME=... -DDESCRIPTION=... -DICON=... -DUPGRADE_CODE=... -DWIXL=...
#        -DMSIBUILD=... -DFAKETIME=... -P Msi.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/SourceDateEpoch.cmake)
set(work ${OUTPUT}.work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

# Every file but the program, which the MSI's own part names, for its Start-menu entry: a
# component each, in the tree of its folders. The ids are made of the paths, so that the same
# folder gives the same MSI.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${PROGRAM_DIR} ${PROGRAM_DIR}/*)
list(REMOVE_ITEM files ${NAME}.exe)
list(SORT files)
# folder_id(FOLDER OUT): the MSI's id of FOLDER, within the program's folder, which is INSTALLDIR.
function(folder_id folder out)
    if(folder STREQUAL "")
        set(${out} INSTALLDIR PARENT_SCOPE)
    else()
        string(MD5 hash "${folder}")
        set(${out} dir${hash} PARENT_SCOPE)
    endif()
endfunction()
set(folders "")
foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH folder)
    while(NOT folder STREQUAL "")
        list(APPEND folders ${folder})
        cmake_path(GET folder PARENT_PATH folder)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# A folder after the one it is in.
list(SORT folders)
set(fragment "")
foreach(folder IN LISTS folders)
    cmake_path(GET folder PARENT_PATH parent)
    cmake_path(GET folder FILENAME name)
    folder_id("${parent}" parent_id)
    folder_id("${folder}" id)
    string(APPEND fragment "    <DirectoryRef Id=\"${parent_id}\"><Directory Id=\"${id}\" Name=\"${name}\"/></DirectoryRef>\n")
endforeach()
set(references "")
foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH folder)
    folder_id("${folder}" folder_id)
    string(MD5 id "${file}")
    string(APPEND fragment "    <DirectoryRef Id=\"${folder_id}\"><Component Id=\"cmp${id}\" Guid=\"*\" Win64=\"yes\">"
                           "<File Id=\"fil${id}\" Source=\"${file}\" KeyPath=\"yes\"/></Component></DirectoryRef>\n")
    string(APPEND references "      <ComponentRef Id=\"cmp${id}\"/>\n")
endforeach()
file(WRITE ${work}/files.wxs "<?xml version=\"1.0\" encoding=\"utf-8\"?>
<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">
  <Fragment>
${fragment}    <ComponentGroup Id=\"Files\">
${references}    </ComponentGroup>
  </Fragment>
</Wix>
")

string(UUID product_code NAMESPACE ${UPGRADE_CODE} NAME "ProductCode ${VERSION}" TYPE SHA1 UPPER)
set(held "${VERSION}")
foreach(file IN LISTS files ITEMS ${NAME}.exe ${ICON} ${WXS})
    if(NOT IS_ABSOLUTE ${file})
        set(file ${PROGRAM_DIR}/${file})
    endif()
    file(SHA256 ${file} hash)
    string(APPEND held " ${hash}")
endforeach()
string(UUID package_code NAMESPACE ${UPGRADE_CODE} NAME "PackageCode ${held}" TYPE SHA1 UPPER)

# wixl finds the files by paths relative to the folder it runs in. It reads a text outside ASCII
# intact from its input, not from its command line: the build's values come in an include file.
file(RELATIVE_PATH icon ${PROGRAM_DIR} ${ICON})
set(variables "")
foreach(pair Name=${NAME} Version=${VERSION} Publisher=${PUBLISHER} MenuName=${MENU_NAME}
        Description=${DESCRIPTION} ProductCode=${product_code} UpgradeCode=${UPGRADE_CODE}
        Icon=${icon})
    string(REGEX MATCH "^[^=]*" name "${pair}")
    string(REGEX REPLACE "^[^=]*=" "" value "${pair}")
    string(APPEND variables "  <?define ${name} = \"${value}\"?>\n")
endforeach()
file(WRITE ${work}/variables.wxi "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Include>\n${variables}</Include>\n")
string(TIMESTAMP now "%Y-%m-%d %H:%M:%S" UTC)
set(at_source_time ${CMAKE_COMMAND} -E env TZ=UTC WINDOWS_LANGUAGE=sk ${FAKETIME} ${now})
execute_process(
    COMMAND ${at_source_time} ${WIXL} -a x64 -I ${work}
            -o ${OUTPUT} ${WXS} ${work}/files.wxs
    WORKING_DIRECTORY ${PROGRAM_DIR} COMMAND_ERROR_IS_FATAL ANY)
# wixl takes no package code and no language for the summary: msibuild sets them, and the code page.
file(WRITE ${work}/_ForceCodepage.idt "\n\n1250\t_ForceCodepage\n")
execute_process(
    COMMAND ${at_source_time} ${MSIBUILD} ${OUTPUT} -s ${MENU_NAME} ${PUBLISHER} "x64;1051" "{${package_code}}"
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${at_source_time} ${MSIBUILD} ${OUTPUT} -i ${work}/_ForceCodepage.idt
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${work})
