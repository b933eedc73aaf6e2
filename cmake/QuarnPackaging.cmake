# The Debian package, from the release build: `cpack -G DEB` in the build folder writes
# quarn_<version>_<arch>.deb holding everything `cmake --install` installs, under /usr.
set(CPACK_PACKAGE_NAME quarn)
set(CPACK_PACKAGE_VENDOR "Quarn developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "static axial capacity and load-settlement of a single driven pile")
set(CPACK_PACKAGE_DESCRIPTION
    "Quarn computes the skin friction, end bearing and ultimate capacity of a driven pile by \
the FHWA, USACE, Revised Lambda, API RP-2A, NGI-05, ICP-05, Fugro-05 and UWA-05 methods, then \
its load distribution and load-settlement curve from t-z and q-w curves. The package holds the \
command-line tool quarn, the shared library libquarn with its C and C++ headers, a CMake package \
and a pkg-config file, the documentation and the examples.")
set(CPACK_PACKAGE_CONTACT "Quarn developers <maintainers@quarn.invalid>" CACHE STRING
    "The Maintainer field of the Debian package")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The shlibs file (libquarn.so.0) and the ldconfig trigger that goes with a shared library.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
# Programs built against 0.x run with any later 0.y (the SONAME stays libquarn.so.0).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# The libraries the installed binaries link (libstdc++, PLplot, ...) come from dpkg-shlibdeps.
# PLplot loads its output drivers at run time, which no link shows: the charts need the cairo
# driver and a font.
find_program(QUARN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUARN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  message(STATUS "dpkg-shlibdeps not found: the Debian package lists only its fixed dependencies")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "plplot-driver-cairo, fonts-dejavu-core")
# The Python package needs Debian's interpreter and its numerical packages; the library and the
# command-line tool do not, so they are recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "python3, python3-numpy, python3-pandas, python3-matplotlib, python3-scipy")
# Dask for studies on a cluster, openpyxl for their Excel workbook.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-distributed, python3-openpyxl")

include(CPack)
