# Installing bullride where Debian and the Filesystem Hierarchy Standard put a game, and the
# Debian package CPack makes of it (cpack -G DEB in the build folder).
#   /usr/games/bullride                    the program every run starts
#   /usr/lib/games/bullride/bullride-window the window game it hands window runs to
#   /usr/share/games/bullride/             the demo ride
#   /usr/share/applications, icons/hicolor, metainfo, man/man6, doc/bullride
# The font is Debian's own (fonts-dejavu-core), which the package depends on.

set(BULLRIDE_HOMEPAGE "https://example.com/bullride" CACHE STRING "the game's home page")
set(BULLRIDE_DEVELOPER "the bullride developers" CACHE STRING "who makes the game")
set(BULLRIDE_MAINTAINER "bullride developers <bullride@example.com>" CACHE STRING
    "the package's maintainer")
set(BULLRIDE_LICENSE "LicenseRef-proprietary" CACHE STRING "the game's licence, as SPDX")
set(BULLRIDE_RELEASE_DATE "2026-12-23" CACHE STRING "the date of this version")
set(BULLRIDE_APP_ID "org.bullride.Bullride")

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging}/${BULLRIDE_APP_ID}.metainfo.xml.in
               ${generated}/${BULLRIDE_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/bullride.6 ${generated}/bullride.6 @ONLY)
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)
# Debian keeps manual pages compressed, without a time stamp inside.
add_custom_command(OUTPUT ${generated}/bullride.6.gz
                   COMMAND gzip -9nc ${generated}/bullride.6 > ${generated}/bullride.6.gz
                   DEPENDS ${generated}/bullride.6 VERBATIM)
add_custom_target(bullride_manual ALL DEPENDS ${generated}/bullride.6.gz)

install(TARGETS bullride RUNTIME DESTINATION ${BULLRIDE_INSTALL_BINDIR})
if(BULLRIDE_DESKTOP)
  install(TARGETS bullride-window RUNTIME DESTINATION ${BULLRIDE_INSTALL_LIBDIR})
  install(FILES ${packaging}/${BULLRIDE_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${packaging}/${BULLRIDE_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${generated}/${BULLRIDE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/docs/demo.scn DESTINATION ${BULLRIDE_INSTALL_DATADIR})
install(FILES ${generated}/bullride.6.gz DESTINATION share/man/man6)
install(FILES ${generated}/copyright DESTINATION share/doc/bullride)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bullride)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${BULLRIDE_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${BULLRIDE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bull-riding game: stay on a spinning, bucking bull")
set(CPACK_PACKAGE_DESCRIPTION
    "A rider sits on a spinning, bucking bull and stays on with two buttons: hold the grip \
down while the bull lands from a jerk, and tap stamina to refill the grip bar. Nine levels in \
three arenas and a one-time tutorial; progress is saved in a small SQLite file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BULLRIDE_HOMEPAGE})
# The libraries' packages come from what the programs link (dpkg-shlibdeps). Two more are
# opened while running: OpenGL, which SDL loads for the window (libgl1 brings Mesa's drivers
# along), and the font, read from its file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
include(CPack)
