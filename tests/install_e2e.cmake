# The program as installed: `kestufight --version`, then `cmake --install`
# into a temporary DESTDIR (the files a desktop looks for, and the installed
# program running from there), then the desktop entry and the metainfo
# through Debian's validators where they are installed.
set(_install_args -DVERSION=${PROJECT_VERSION} -DAPP_ID=${KESTU_APP_ID} -DBUILD=${CMAKE_BINARY_DIR}
                  -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/install)
kestu_e2e(e2e_version install.cmake -DSTEP=version ${_install_args})
kestu_e2e(e2e_install install.cmake -DSTEP=tree ${_install_args})
kestu_e2e(e2e_install_validate install.cmake -DSTEP=validate ${_install_args})
set_tests_properties(e2e_install PROPERTIES FIXTURES_SETUP install_tree)
set_tests_properties(e2e_install_validate PROPERTIES FIXTURES_REQUIRED install_tree
  SKIP_REGULAR_EXPRESSION "validator not installed")
