# Installation as a Linux program: the executable, its resources in <prefix>/share/lumora
# (where an installed lumora looks for them), and desktop entries (windowed and full screen) and
# an icon for Lumora itself.
# CPack makes a Debian package of the same; its dependencies come from dpkg-shlibdeps.
include(GNUInstallDirs)

install(TARGETS lumora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Where an installed lumora opens its desktop module: <prefix>/lib/lumora (shell/ShellHost.cpp).
install(TARGETS lumora-desktop LIBRARY DESTINATION lib/lumora)
install(DIRECTORY ${LUMORA_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumora)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lumora.desktop
    ${CMAKE_SOURCE_DIR}/packaging/lumora-fullscreen.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lumora.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME lumora)
set(CPACK_PACKAGE_VENDOR "Lumora")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3-D home screen for your desktop's applications")
set(CPACK_PACKAGE_CONTACT "Lumora developers <lumora@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Mesa's EGL and GLES drivers, SDL2 and libcurl are opened at run time, so dpkg-shlibdeps
# cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl-mesa0, libgl1-mesa-dri, libsdl2-2.0-0, libcurl4")
set(CPACK_STRIP_FILES ON)
include(CPack)
