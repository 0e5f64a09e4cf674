# Debian's hardening: stack protector, fortified libc calls, format checks, full RELRO with
# binding at load time, and PIE. The flags come from dpkg-buildflags where it is installed, so that
# they follow Debian, less the optimisation and debug flags the build type sets and the path maps
# Reproducible.cmake sets; without it, from the set Debian 12 gives. The sanitizer builds turn
# them off: the sanitizers check what the stack protector and fortified calls would.
option(EUKLID_HARDENING "Build with Debian's hardening flags" ON)
if(NOT EUKLID_HARDENING)
    return()
endif()

find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(WIN32)
    # What Windows has of it: the stack protector, whose runtime (libssp) comes in with the flag at
    # the link, fortified C library calls, and the loader's ASLR, 64-bit ASLR and no-execute data.
    # PE has no RELRO or binding at load time, and mingw's linker rejects -z.
    set(hardening_CPPFLAGS -D_FORTIFY_SOURCE=2)
    set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_LDFLAGS -fstack-protector-strong -Wl,--dynamicbase -Wl,--nxcompat -Wl,--high-entropy-va)
elseif(DPKG_BUILDFLAGS)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env
                "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                "DEB_CXXFLAGS_MAINT_STRIP=-g -O2"
                ${DPKG_BUILDFLAGS} --get ${kind}
            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(hardening_${kind} UNIX_COMMAND "${flags}")
    endforeach()
else()
    set(hardening_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
    set(hardening_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
    set(hardening_LDFLAGS -Wl,-z,relro -Wl,-z,now)
endif()
add_compile_options(${hardening_CPPFLAGS} ${hardening_CXXFLAGS})
add_link_options(${hardening_LDFLAGS})

include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
