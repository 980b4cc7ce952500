# The web page's data in packages (docs/web.md, "Size"): tools/web-data makes the
# web copy of the data root; its start is preloaded with the page (WEB_START_DATA),
# and each map folder becomes map-<folder>.data with its loader map-<folder>.js
# beside the page, fetched when the map is chosen.
set(WEB_DATA_DIR ${CMAKE_BINARY_DIR}/web-data)
set(WEB_START_DATA ${WEB_DATA_DIR}/start)
set(WEB_DATA_MADE ${WEB_DATA_DIR}/made.stamp)
file(GLOB_RECURSE web_data_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
add_custom_command(OUTPUT ${WEB_DATA_MADE}
  COMMAND ${CMAKE_COMMAND} -E env JOBS=4 ${PROJECT_SOURCE_DIR}/tools/web-data ${PROJECT_SOURCE_DIR}/data ${WEB_DATA_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_DATA_MADE}
  DEPENDS ${web_data_sources} ${PROJECT_SOURCE_DIR}/tools/web-data
  COMMENT "Making the web copy of the data root")

set(web_map_packages)
file(GLOB map_entries RELATIVE ${PROJECT_SOURCE_DIR}/data/src/maps ${PROJECT_SOURCE_DIR}/data/src/maps/*)
foreach(folder ${map_entries})
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/data/src/maps/${folder})
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/map-${folder}.data ${CMAKE_BINARY_DIR}/map-${folder}.js
      COMMAND python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py map-${folder}.data
        --preload ${WEB_DATA_DIR}/maps/${folder}@/data/src/maps/${folder} --js-output=map-${folder}.js --no-node
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
      DEPENDS ${WEB_DATA_MADE}
      COMMENT "Packing map ${folder} for the web page")
    list(APPEND web_map_packages ${CMAKE_BINARY_DIR}/map-${folder}.data)
  endif()
endforeach()
add_custom_target(web_data DEPENDS ${WEB_DATA_MADE} ${web_map_packages})
