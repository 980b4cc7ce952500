# `cmake --install BUILD --prefix P`: the game in the usual places of a desktop
# system, so its menu finds it and the binary finds its data beside it
# (platform/os/BuildSettings.cpp knows the data root's place relative to bin/).
# The build a player installs is the release preset's, which carries "releasef".
# The id and window class are CMakeLists.txt's WATCHPOST_APP_ID and WATCHPOST_WINDOW_CLASS.
install(TARGETS watchpost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/watchpost)

# The metainfo's screenshots are docs/screenshots/ as the studio publishes them: software
# centres take them only from the web. Set this to the folder's address when it is up.
set(WATCHPOST_SCREENSHOTS_URL "https://www.example.org/watchpost/screenshots" CACHE STRING
  "Web address of the published docs/screenshots/ folder, for the metainfo")
configure_file(${PROJECT_SOURCE_DIR}/dist/watchpost.desktop.in ${WATCHPOST_APP_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/watchpost.metainfo.xml.in ${WATCHPOST_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${WATCHPOST_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${WATCHPOST_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# dist/icons/<size>.png: each size scripts/build-assets renders.
file(GLOB WATCHPOST_ICONS ${PROJECT_SOURCE_DIR}/dist/icons/*.png)
foreach(icon ${WATCHPOST_ICONS})
  get_filename_component(size ${icon} NAME_WE)
  install(FILES ${icon}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${WATCHPOST_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon/watchpost.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${WATCHPOST_APP_ID}.svg)
