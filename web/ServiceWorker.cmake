# Writes FOLDER/sw.js, the site's service worker, from TEMPLATE: every other file of the folder with
# its SHA-256, and the site's version, a hash of them all.
# usage: cmake -DFOLDER=SITE -DTEMPLATE=sw.js.in -P ServiceWorker.cmake
file(GLOB names RELATIVE ${FOLDER} ${FOLDER}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(entries)
set(listing)
foreach(name IN LISTS names)
    file(SHA256 ${FOLDER}/${name} hash)
    list(APPEND entries "  \"${name}\": \"${hash}\"")
    string(APPEND listing "${name} ${hash}\n")
endforeach()
list(JOIN entries ",\n" EUKLID_SITE_FILES)
string(SHA256 EUKLID_SITE_VERSION "${listing}")
configure_file(${TEMPLATE} ${FOLDER}/sw.js @ONLY)
