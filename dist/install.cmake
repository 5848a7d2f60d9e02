# Desktop integration: entry, software-centre listing, icons, MIME type,
# manual page and example files. The desktop entry, the listing, the icons
# and the Wayland app id all carry the application id.
set(LERNQUIRL_APP_ID de.lernquirl.lernquirl)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/${LERNQUIRL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/${LERNQUIRL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/dist/lernquirl-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${LERNQUIRL_APP_ID}.xml)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/examples/GRUNDWORTSCHATZ.LQO
              ${CMAKE_CURRENT_SOURCE_DIR}/examples/EUROPA.LQO
              ${CMAKE_CURRENT_SOURCE_DIR}/examples/RUSSISCH.LQO
              ${CMAKE_CURRENT_SOURCE_DIR}/examples/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lernquirl/beispiele)

# Icons are drawn from the emblem at build time, scaled by whole numbers.
set(LERNQUIRL_ICON_SIZES 16 24 32 48 64 128 256)
add_executable(lernquirl_icons dist/MakeIcons.cpp)
target_link_libraries(lernquirl_icons PRIVATE lernquirl_core)
set(LERNQUIRL_ICON_FILES)
foreach(size ${LERNQUIRL_ICON_SIZES})
  list(APPEND LERNQUIRL_ICON_FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/lernquirl.png)
endforeach()
add_custom_command(OUTPUT ${LERNQUIRL_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:lernquirl_icons> ${CMAKE_CURRENT_BINARY_DIR}/icons ${LERNQUIRL_ICON_SIZES}
  DEPENDS lernquirl_icons
  COMMENT "Drawing the icons from the emblem")
add_custom_target(lernquirl_icon_files ALL DEPENDS ${LERNQUIRL_ICON_FILES})
foreach(size ${LERNQUIRL_ICON_SIZES})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/lernquirl.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${LERNQUIRL_APP_ID}.png)
endforeach()
