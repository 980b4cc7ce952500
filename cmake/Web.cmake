# The web build (emcmake): SDL2, Lua and the decoders built for the browser by
# scripts/build-web into WATCHPOST_WEB_DEPS; GL ES 2 comes as WebGL 1 from the toolchain.
set(WATCHPOST_WEB_DEPS "" CACHE PATH "where scripts/build-web put SDL2, Lua and the decoders for the web")
find_package(SDL2 REQUIRED CONFIG PATHS ${WATCHPOST_WEB_DEPS}/prefix NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)

# Lua compiled as C++, as on the desktop: script errors unwind as exceptions.
file(GLOB LUA_WEB_SOURCES ${WATCHPOST_WEB_DEPS}/lua/src/*.c)
list(FILTER LUA_WEB_SOURCES EXCLUDE REGEX "/(lua|luac)\\.c$")
set_source_files_properties(${LUA_WEB_SOURCES} PROPERTIES LANGUAGE CXX)
add_library(lua_web STATIC ${LUA_WEB_SOURCES})
target_include_directories(lua_web PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/lua_include)
target_compile_options(lua_web PRIVATE -x c++ -w)
# lua.hpp wraps the headers in extern "C"; the C++ build wants them as they are.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/lua_include)
foreach(h lua.h luaconf.h lualib.h lauxlib.h)
  configure_file(${WATCHPOST_WEB_DEPS}/lua/src/${h} ${CMAKE_CURRENT_BINARY_DIR}/lua_include/${h} COPYONLY)
endforeach()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/lua_include/lua.hpp
  "#include \"lua.h\"\n#include \"lualib.h\"\n#include \"lauxlib.h\"\n")
add_library(watchpost_lua INTERFACE)
target_link_libraries(watchpost_lua INTERFACE lua_web)

# The decoders: static libraries of the prefix, in link order.
add_library(watchpost_decoders INTERFACE)
target_include_directories(watchpost_decoders SYSTEM INTERFACE
  ${WATCHPOST_WEB_DEPS}/prefix/include ${WATCHPOST_WEB_DEPS}/prefix/include/freetype2)
foreach(lib png16 z vorbisfile vorbis ogg freetype)
  target_link_libraries(watchpost_decoders INTERFACE ${WATCHPOST_WEB_DEPS}/prefix/lib/lib${lib}.a)
endforeach()

add_compile_options(-fexceptions)
# DYNCALLS: SDL's audio callback, built from Debian's source, calls back through dynCall.
# The page's own JavaScript: the user folder's storage, its copy for a page that goes too
# soon, the one tab that writes it, and the sound's start and pause.
set(WATCHPOST_WEB_JS ${PROJECT_SOURCE_DIR}/web/user_storage.js ${PROJECT_SOURCE_DIR}/web/user_folder_copy.js
  ${PROJECT_SOURCE_DIR}/web/user_folder_writer.js ${PROJECT_SOURCE_DIR}/web/page_audio.js)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sFULL_ES2=1 -sDYNCALLS=1 -lidbfs.js -sEXPORTED_RUNTIME_METHODS=['addRunDependency','removeRunDependency','callMain']
  --pre-js ${PROJECT_SOURCE_DIR}/web/page_audio.js)
# SHELL: keeps each --js-library with its file (CMake would fold the repeated flag into one).
add_link_options("SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/user_storage.js"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/user_folder_copy.js"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/user_folder_writer.js")
