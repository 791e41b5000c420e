# Installing the desktop game by the GNU layout, for `cmake --install` and for the Debian
# package made from the same rules (cmake/package.cmake):
#   bin/factquiz                               the game
#   share/factquiz/images/, fonts/             its pictures, its font and the font's licence
#   share/applications/<id>.desktop            the menu entry
#   share/icons/hicolor/*/apps/<id>.{svg,png}  the icon: the SVG, and 48, 128 and 256 px
#                                              PNGs rendered from it at build time
#   share/metainfo/<id>.metainfo.xml           AppStream metadata for software centres
#   share/man/man6/factquiz.6.gz               the manual page
#   share/doc/factquiz/copyright, changelog.gz
# The game finds its assets from its own place (src/platform/sdl/asset_folder.cpp), so an
# installed tree runs wherever it is put. Packagers who want Debian's /usr/games pass
# -DCMAKE_INSTALL_BINDIR=games; the assets follow.
include(GNUInstallDirs)

set(FACTQUIZ_HOMEPAGE "https://factquiz.example" CACHE STRING
    "Home page named by the package and the metadata; the metadata's screenshot is <home page>/fact_screen.png")
set(FACTQUIZ_MAINTAINER "factquiz developers <maintainers@factquiz.example>" CACHE STRING
    "Maintainer of the Debian package: a name and an address")
string(REGEX REPLACE "/+$" "" FACTQUIZ_HOMEPAGE "${FACTQUIZ_HOMEPAGE}")

# The one id of the menu entry, the icon and the metadata. Software centres and desktops
# key on it, so it stays the same from one release to the next.
set(FACTQUIZ_APP_ID org.example.factquiz)
# The game's own licence, as an SPDX expression (packaging/copyright.in says it in words).
set(FACTQUIZ_SPDX_LICENSE LicenseRef-proprietary)
# The release date of PROJECT_VERSION: change it with the version.
set(FACTQUIZ_RELEASE_DATE 2026-12-22)
execute_process(COMMAND date -u -R -d "${FACTQUIZ_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE FACTQUIZ_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(FACTQUIZ_DATA_DIR ${CMAKE_INSTALL_DATADIR}/factquiz)
file(RELATIVE_PATH FACTQUIZ_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/factquiz)
target_compile_definitions(factquiz_desktop PRIVATE FACTQUIZ_DATA_FROM_BIN="${FACTQUIZ_DATA_FROM_BIN}")

# Directories as Debian and most systems have them, whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS factquiz RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The same two folders the build copies beside the executable.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/images ${CMAKE_SOURCE_DIR}/assets/fonts DESTINATION ${FACTQUIZ_DATA_DIR})

set(FACTQUIZ_PACKAGING_IN ${CMAKE_SOURCE_DIR}/packaging)
set(FACTQUIZ_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# The icon: one SVG (the web site's too), and the PNG sizes menus and docks look for.
find_program(FACTQUIZ_RSVG_CONVERT rsvg-convert REQUIRED)
set(FACTQUIZ_ICON_SVG ${CMAKE_SOURCE_DIR}/web/icon.svg)
set(FACTQUIZ_ICON_PNGS)
foreach(px 48 128 256)
  set(png ${FACTQUIZ_PACKAGING_OUT}/icon-${px}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${FACTQUIZ_RSVG_CONVERT} --width ${px} --height ${px} --output ${png} ${FACTQUIZ_ICON_SVG}
    DEPENDS ${FACTQUIZ_ICON_SVG}
    VERBATIM)
  list(APPEND FACTQUIZ_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps
          RENAME ${FACTQUIZ_APP_ID}.png)
endforeach()
install(FILES ${FACTQUIZ_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${FACTQUIZ_APP_ID}.svg)

configure_file(${FACTQUIZ_PACKAGING_IN}/factquiz.desktop.in ${FACTQUIZ_PACKAGING_OUT}/${FACTQUIZ_APP_ID}.desktop @ONLY)
install(FILES ${FACTQUIZ_PACKAGING_OUT}/${FACTQUIZ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${FACTQUIZ_PACKAGING_IN}/factquiz.metainfo.xml.in
               ${FACTQUIZ_PACKAGING_OUT}/${FACTQUIZ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${FACTQUIZ_PACKAGING_OUT}/${FACTQUIZ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The licences: the game's, and the font's as it ships beside the font.
set(FACTQUIZ_FONT_FOLDER ${FACTQUIZ_DATA_DIR}/fonts/)
file(READ ${CMAKE_SOURCE_DIR}/assets/fonts/LICENSE-DejaVu.txt FACTQUIZ_FONT_LICENCE)
string(STRIP "${FACTQUIZ_FONT_LICENCE}" FACTQUIZ_FONT_LICENCE)
configure_file(${FACTQUIZ_PACKAGING_IN}/copyright.in ${FACTQUIZ_PACKAGING_OUT}/copyright @ONLY)
install(FILES ${FACTQUIZ_PACKAGING_OUT}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The manual page and the changelog, compressed as Debian keeps them (no name or time
# stamp inside, so the same sources give the same bytes).
configure_file(${FACTQUIZ_PACKAGING_IN}/changelog.in ${FACTQUIZ_PACKAGING_OUT}/changelog @ONLY)
configure_file(${FACTQUIZ_PACKAGING_IN}/factquiz.6 ${FACTQUIZ_PACKAGING_OUT}/factquiz.6 COPYONLY)
set(FACTQUIZ_GZIPPED)
foreach(file changelog factquiz.6)
  add_custom_command(OUTPUT ${FACTQUIZ_PACKAGING_OUT}/${file}.gz
    COMMAND gzip -9 -n -k -f ${FACTQUIZ_PACKAGING_OUT}/${file}
    DEPENDS ${FACTQUIZ_PACKAGING_OUT}/${file}
    VERBATIM)
  list(APPEND FACTQUIZ_GZIPPED ${FACTQUIZ_PACKAGING_OUT}/${file}.gz)
endforeach()
install(FILES ${FACTQUIZ_PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${FACTQUIZ_PACKAGING_OUT}/factquiz.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_custom_target(factquiz_install_files ALL DEPENDS ${FACTQUIZ_ICON_PNGS} ${FACTQUIZ_GZIPPED})

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
