# The packager's name and address, from DEBFULLNAME and DEBEMAIL as Debian's own tools take them;
# EUKLID_PACKAGER is left unset when either is missing.
if(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
    set(EUKLID_PACKAGER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
