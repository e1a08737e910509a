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

# What Debian asks of a package's documents: the copyright of what it ships, a changelog and a
# manual page, both compressed as dh would (gzip -9n: no name, no time, the same bytes on every
# build). Made at configure time, so that they stand whatever targets were built.
set(ROPELINE_PACKAGE_MAINTAINER "Ropeline developers <developers@ropeline.com>" CACHE STRING
    "The package's Maintainer field: the project's address, from its package identifier's domain")
# The day of this version's release, as the AppStream metadata gives it.
set(ROPELINE_RELEASE_DATE "Thu, 24 Dec 2026 00:00:00 +0000")
set(ROPELINE_DOC_DIR ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/desktop/changelog.in ${ROPELINE_DOC_DIR}/changelog @ONLY)
include(${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake)
ropeline_man_page(${PROJECT_SOURCE_DIR}/README.md ${ROPELINE_DOC_DIR}/ropeline.6)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
foreach(document changelog ropeline.6)
  execute_process(COMMAND gzip -9n -c ${ROPELINE_DOC_DIR}/${document}
                  OUTPUT_FILE ${ROPELINE_DOC_DIR}/${document}.gz RESULT_VARIABLE zipped)
  if(NOT zipped EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${document}")
  endif()
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/desktop/copyright ${ROPELINE_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/ropeline)
install(FILES ${ROPELINE_DOC_DIR}/ropeline.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ropeline)
set(CPACK_PACKAGE_VENDOR "Ropeline")
set(CPACK_PACKAGE_CONTACT "${ROPELINE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle game: spin reels, twist rope into rolls and sell them")
set(CPACK_PACKAGE_DESCRIPTION "An idle game: reels spin and twist rope into rolls, the rolls sell,
and the money buys faster reels, more lines and better rope. Merge reels
to raise their level, take the bonuses, knit what you have wound, and
travel to two more places.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
