# Installing bullride where Debian and the Filesystem Hierarchy Standard put a game, and the
# Debian package CPack makes of it (cpack -G DEB in the build folder).
#   /usr/games/bullride                    the program every run starts
#   /usr/lib/games/bullride/bullride-window the window game it hands window runs to
#   /usr/share/games/bullride/             the demo ride
#   /usr/share/applications, icons/hicolor, metainfo, man/man6, doc/bullride
# The font is Debian's own (fonts-dejavu-core), which the package depends on.

# No home page until the game has a real one: without it the package, the copyright file
# and the AppStream data name none (a stand-in address would send players nowhere).
set(BULLRIDE_HOMEPAGE "" CACHE STRING "the game's home page; empty: none")
if(BULLRIDE_HOMEPAGE STREQUAL "https://example.com/bullride") # the stand-in of older builds
  set(BULLRIDE_HOMEPAGE "" CACHE STRING "the game's home page; empty: none" FORCE)
endif()
set(BULLRIDE_DEVELOPER "the bullride developers" CACHE STRING "who makes the game")
set(BULLRIDE_MAINTAINER "bullride developers <bullride@example.com>" CACHE STRING
    "the package's maintainer")
set(BULLRIDE_LICENSE "LicenseRef-proprietary" CACHE STRING "the game's licence, as SPDX")
set(BULLRIDE_RELEASE_DATE "2026-12-23" CACHE STRING "the date of this version")
set(BULLRIDE_APP_ID "org.bullride.Bullride")

include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)
release_date_rfc2822(${BULLRIDE_RELEASE_DATE} BULLRIDE_RELEASE_DATE_RFC2822)
string(SUBSTRING ${BULLRIDE_RELEASE_DATE} 0 4 BULLRIDE_COPYRIGHT_YEAR)
set(BULLRIDE_METAINFO_HOMEPAGE "")
set(BULLRIDE_COPYRIGHT_SOURCE "")
if(BULLRIDE_HOMEPAGE)
  set(BULLRIDE_METAINFO_HOMEPAGE "  <url type=\"homepage\">${BULLRIDE_HOMEPAGE}</url>\n")
  set(BULLRIDE_COPYRIGHT_SOURCE "\nSource: ${BULLRIDE_HOMEPAGE}")
endif()

set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(generated ${CMAKE_BINARY_DIR}/packaging)
configure_file(${packaging}/${BULLRIDE_APP_ID}.metainfo.xml.in
               ${generated}/${BULLRIDE_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/bullride.6 ${generated}/bullride.6 @ONLY)
configure_file(${packaging}/copyright.in ${generated}/copyright @ONLY)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
# Debian keeps manual pages and changelogs compressed, without a time stamp inside.
foreach(doc bullride.6 changelog)
  add_custom_command(OUTPUT ${generated}/${doc}.gz
                     COMMAND gzip -9nc ${generated}/${doc} > ${generated}/${doc}.gz
                     DEPENDS ${generated}/${doc} VERBATIM)
endforeach()
add_custom_target(bullride_manual ALL DEPENDS ${generated}/bullride.6.gz ${generated}/changelog.gz)

install(TARGETS bullride RUNTIME DESTINATION ${BULLRIDE_INSTALL_BINDIR})
if(BULLRIDE_DESKTOP)
  install(TARGETS bullride-window RUNTIME DESTINATION ${BULLRIDE_INSTALL_LIBDIR})
  install(FILES ${packaging}/${BULLRIDE_APP_ID}.desktop DESTINATION share/applications)
  install(FILES ${packaging}/${BULLRIDE_APP_ID}.svg DESTINATION share/icons/hicolor/scalable/apps)
  install(FILES ${generated}/${BULLRIDE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/docs/demo.scn DESTINATION ${BULLRIDE_INSTALL_DATADIR})
install(FILES ${generated}/bullride.6.gz DESTINATION share/man/man6)
install(FILES ${generated}/copyright ${generated}/changelog.gz DESTINATION share/doc/bullride)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME bullride)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${BULLRIDE_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${BULLRIDE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bull-riding game: stay on a spinning, bucking bull")
# Debian wants the long description in lines of at most 80 characters, each line kept as is.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "A rider sits on a spinning, bucking bull and stays on with two buttons:"
       "hold the grip down while the bull lands from a jerk, and tap stamina to"
       "refill the grip bar. Stay on for the bull's whole ride and the level is"
       "won: cash is paid and the next bull waits."
       "."
       "Nine levels in three arenas, a one-time tutorial, a bull shop and a rider"
       "shop that sell looks, and energy bars that come back while the game is"
       "closed. It plays with the mouse, a touch screen or the keyboard, and"
       "saves its progress in a small SQLite file after every frame.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs are stripped as Debian strips them, .comment and .note sections included.
set(CPACK_BULLRIDE_STRIP ${CMAKE_STRIP})
set(CPACK_BULLRIDE_PROGRAMS ${BULLRIDE_INSTALL_BINDIR}/bullride
                            ${BULLRIDE_INSTALL_LIBDIR}/bullride-window)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackagedPrograms.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(BULLRIDE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BULLRIDE_HOMEPAGE})
endif()
# The libraries' packages come from what the programs link (dpkg-shlibdeps). Two more are
# opened while running: OpenGL, which SDL loads for the window (libgl1 brings Mesa's drivers
# along), and the font, read from its file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
include(CPack)
