# The desktop package (make package): a .deb of the game as Debian installs games. The game
# in /usr/games, its set-up data in /usr/share/ropeline (where the game looks from
# ../share/ropeline beside its own directory), its menu entry, icons and AppStream metadata
# under their application identifier. The runtime libraries come from dpkg-shlibdeps; the
# font is found through fontconfig, so the package asks for the one it names. make package
# packs the package preset's tree, whose rate-us link is empty by default.
include(GNUInstallDirs)

set(ROPELINE_APP_ID ${ROPELINE_PACKAGE_ID})
set(ROPELINE_DESKTOP_DIR ${PROJECT_BINARY_DIR}/desktop)
configure_file(${PROJECT_SOURCE_DIR}/desktop/ropeline.desktop.in
               ${ROPELINE_DESKTOP_DIR}/${ROPELINE_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/desktop/ropeline.metainfo.xml.in
               ${ROPELINE_DESKTOP_DIR}/${ROPELINE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS ropeline RUNTIME DESTINATION games)
install(FILES ${PROJECT_SOURCE_DIR}/assets/setup.json DESTINATION ${CMAKE_INSTALL_DATADIR}/ropeline)
install(FILES ${ROPELINE_DESKTOP_DIR}/${ROPELINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ROPELINE_DESKTOP_DIR}/${ROPELINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ROPELINE_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ropeline)
set(CPACK_PACKAGE_VENDOR "Ropeline")
set(CPACK_PACKAGE_CONTACT "Ropeline developers <ropeline@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle game: spin reels, twist rope into rolls and sell them")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
