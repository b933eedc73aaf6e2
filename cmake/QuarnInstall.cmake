# What `cmake --install` puts where (GNU directory names under the prefix):
#   lib/libquarn.so.0 (its SONAME), libquarn.so    the shared library, C and C++ entry
#   include/quarn/                                 quarn.h, export.h, the C++ headers, version.h
#   lib/cmake/Quarn/                               find_package(Quarn) -> Quarn::quarn
#   lib/pkgconfig/quarn.pc                         pkg-config --cflags --libs quarn
#   bin/quarn                                      the command-line tool (cli/CMakeLists.txt)
#   share/doc/quarn/                               README, input format, JSON schema, examples/
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(QUARN_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Quarn)

install(TARGETS quarn EXPORT QuarnTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

# The public headers only: everything else under include/ is generated from a template.
install(FILES
  ${PROJECT_SOURCE_DIR}/include/quarn/quarn.h
  ${PROJECT_SOURCE_DIR}/include/quarn/export.h
  ${PROJECT_SOURCE_DIR}/include/quarn/run.hpp
  ${PROJECT_SOURCE_DIR}/include/quarn/input.hpp
  ${PROJECT_SOURCE_DIR}/include/quarn/results.hpp
  ${PROJECT_BINARY_DIR}/include/quarn/version.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/quarn)

# The CMake package.
install(EXPORT QuarnTargets NAMESPACE Quarn:: DESTINATION ${QUARN_INSTALL_CMAKEDIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/QuarnConfig.cmake.in
  ${PROJECT_BINARY_DIR}/cmake/QuarnConfig.cmake
  INSTALL_DESTINATION ${QUARN_INSTALL_CMAKEDIR})
# 0.x releases keep the SONAME libquarn.so.0: any 0.y satisfies a request for 0.x, x <= y.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/cmake/QuarnConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/cmake/QuarnConfig.cmake
              ${PROJECT_BINARY_DIR}/cmake/QuarnConfigVersion.cmake
        DESTINATION ${QUARN_INSTALL_CMAKEDIR})

# The pkg-config file, relocatable: its prefix is the path from lib/pkgconfig back up, so the
# same file serves `cmake --install --prefix ANY` and the Debian package.
file(RELATIVE_PATH QUARN_PC_PREFIX_FROM_PCDIR
  /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" QUARN_PC_PREFIX_FROM_PCDIR "${QUARN_PC_PREFIX_FROM_PCDIR}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/quarn.pc.in ${PROJECT_BINARY_DIR}/cmake/quarn.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/cmake/quarn.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# Documentation and examples (the inputs and their READMEs, not the files a run leaves there).
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples DESTINATION ${CMAKE_INSTALL_DOCDIR}
  FILES_MATCHING PATTERN "*.md" PATTERN "*.dat" PATTERN "*.cpt" PATTERN "*.toml"
                 PATTERN "*.ipynb")

# The Python package (python/CMakeLists.txt, which holds its install rules: the target
# quarn_python, the extension module, and its pure-Python files) installs under
# QUARN_INSTALL_PYTHONDIR/quarn: under the prefix /usr (the Debian package) that is where
# Debian's /usr/bin/python3 looks; under another prefix the user adds it to PYTHONPATH.
set(QUARN_INSTALL_PYTHONDIR lib/python3/dist-packages CACHE PATH
    "Where the Python package quarn is installed, relative to the prefix")
