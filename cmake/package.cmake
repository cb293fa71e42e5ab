# The Debian package of what cmake --install puts into the prefix (the
# programs, their manual pages, the Python package, the README, docs/ and the licence), made from a build
# folder with: cpack -G DEB. It installs into /usr; its dependencies are the
# shared libraries the programs link, as dpkg-shlibdeps finds them, and the
# font every picture's texts are measured in.
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_VENDOR "the aminomap developers")
set(CPACK_PACKAGE_CONTACT "the aminomap developers <aminomap@localhost>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws text only with a font installed; its platform plugins come with
# libqt6gui6, which the programs link.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# The Python package, where its module is built: numpy for its arrays, and
# Dask for placing on a cluster, which is optional.
if(TARGET aminomap_engine)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    ", python3 (>= ${AMINOMAP_PYTHON_VERSION}), python3 (<< ${AMINOMAP_PYTHON_VERSION}.99), python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-dask, python3-distributed, python3-pandas")
endif()
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "aminomap lays proteins out on a plane by their amino-acid composition\nwith Sammon's nonlinear mapping; coilview shows the same method on the\npoints of a helix. aminomap-batch and coilview-batch run their commands\nwithout a window, for scripts.")
include(CPack)
