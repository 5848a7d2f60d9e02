# The Debian package: `cpack -G DEB` in the build folder gives
# lernquirl_VERSION_ARCH.deb. Its library dependencies are computed from the
# binary; what the binary loads at run time without linking (the window-system
# plugin, the fonts, the sound server's client library) is named here; the
# fallback font for Chinese, Japanese and Korean and the sound library are
# recommended, as the program works without them, and so is Qt's Wayland
# plugin: on a Wayland desktop without XWayland the program needs it.

# The manual page and the change log go in compressed, as Debian packages
# carry them; the manual page is the same file `cmake --install` puts in place.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(LERNQUIRL_MANPAGE_GZ ${CMAKE_CURRENT_BINARY_DIR}/dist/lernquirl.1.gz)
set(LERNQUIRL_CHANGELOG_GZ ${CMAKE_CURRENT_BINARY_DIR}/dist/changelog.gz)
add_custom_command(OUTPUT ${LERNQUIRL_MANPAGE_GZ} ${LERNQUIRL_CHANGELOG_GZ}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/dist
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/dist/lernquirl.1 > ${LERNQUIRL_MANPAGE_GZ}
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_CURRENT_SOURCE_DIR}/dist/debian/changelog > ${LERNQUIRL_CHANGELOG_GZ}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/dist/lernquirl.1 ${CMAKE_CURRENT_SOURCE_DIR}/dist/debian/changelog
  COMMENT "Compressing the manual page and the change log")
add_custom_target(lernquirl_compressed_docs ALL DEPENDS ${LERNQUIRL_MANPAGE_GZ} ${LERNQUIRL_CHANGELOG_GZ})
install(FILES ${LERNQUIRL_MANPAGE_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${LERNQUIRL_CHANGELOG_GZ} ${CMAKE_CURRENT_SOURCE_DIR}/dist/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lernquirl)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lernquirl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Die Lernquirl-Entwickler <lernquirl@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core, libsqlite3-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpulse0, fonts-droid-fallback, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lern- und Abfrageprogramm für Stoffe in zwei Feldern")
# CPack writes the summary as the synopsis line; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Lernquirl übt Vokabeln, Länder und Hauptstädte, Herrscher und
Regierungszeiten oder Jahreszahlen aus Lerndateien mit bis zu 500
Datensätzen. Beim Abfragen wird die passende Antwort in einer sortierten
Tabelle angeklickt; nicht beherrschte Begriffe kommen häufiger wieder.
Dazu gibt es einen Lernmodus Karte für Karte, eine Übersicht, den Ausdruck
und einen Editor zum Anlegen, Zusammenfassen, Teilen und Tauschen.")
include(CPack)
