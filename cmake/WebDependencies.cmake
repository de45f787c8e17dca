# The browser build's libraries, under the names the desktop's find_package calls give them, so the
# engine's modules link the same way. The compiled ones come from the cache that
# scripts/web/build-libs.sh fills (CHOMP_WEB_LIBS/prefixes.cmake); the header-only ones (GLM,
# nlohmann-json, stb) from the installed Debian packages, through a folder that holds only them, so
# that no host system header reaches the WebAssembly compiler.
if(NOT EXISTS "${CHOMP_WEB_LIBS}/prefixes.cmake")
  message(FATAL_ERROR "no web libraries in ${CHOMP_WEB_LIBS}: run scripts/web/build-libs.sh (make web does)")
endif()
include("${CHOMP_WEB_LIBS}/prefixes.cmake")

set(CHOMP_WEB_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${CHOMP_WEB_HOST_HEADERS}")
foreach(dir glm nlohmann stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${CHOMP_WEB_HOST_HEADERS}/${dir}" SYMBOLIC)
endforeach()

# SDL's audio calls these from its JS; the linker leaves them out unless asked (a file: the names'
# dollar signs would not survive the shell).
file(WRITE "${CMAKE_BINARY_DIR}/sdl-js-functions.json" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

function(chomp_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;FIRST_INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${L_INCLUDES})
  # Searched before emcc's own system folders (which hold SDL 1's headers under the same names).
  target_include_directories(${name} INTERFACE ${L_FIRST_INCLUDES})
  target_link_libraries(${name} INTERFACE ${L_LIBS})
  target_link_options(${name} INTERFACE ${L_OPTIONS})
endfunction()

chomp_web_library(Threads::Threads)  # the page has no threads
chomp_web_library(glm::glm INCLUDES "${CHOMP_WEB_HOST_HEADERS}")
chomp_web_library(nlohmann_json::nlohmann_json INCLUDES "${CHOMP_WEB_HOST_HEADERS}")
chomp_web_library(SQLite::SQLite3 INCLUDES "${WEB_SQLITE3_PREFIX}/include" LIBS "${WEB_SQLITE3_PREFIX}/lib/libsqlite3.a")
chomp_web_library(Freetype::Freetype INCLUDES "${WEB_FREETYPE_PREFIX}/include/freetype2"
  LIBS "${WEB_FREETYPE_PREFIX}/lib/libfreetype.a")
chomp_web_library(SDL2::SDL2 INCLUDES "${WEB_LIBSDL2_PREFIX}/include" FIRST_INCLUDES "${WEB_LIBSDL2_PREFIX}/include/SDL2" LIBS "${WEB_LIBSDL2_PREFIX}/lib/libSDL2.a"
  OPTIONS "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-js-functions.json")
# By path: -lSDL2_mixer would turn into emscripten's port, which cannot be downloaded here.
chomp_web_library(SDL2_mixer::SDL2_mixer INCLUDES "${WEB_LIBSDL2_MIXER_PREFIX}/include"
  LIBS "${WEB_LIBSDL2_MIXER_PREFIX}/lib/libSDL2_mixer.a")
chomp_web_library(PkgConfig::BULLET INCLUDES "${WEB_BULLET_PREFIX}/include/bullet"
  LIBS "${WEB_BULLET_PREFIX}/lib/libBulletDynamics.a" "${WEB_BULLET_PREFIX}/lib/libBulletCollision.a"
       "${WEB_BULLET_PREFIX}/lib/libLinearMath.a")
set(recast_libs "")
foreach(lib DetourCrowd DetourTileCache Detour Recast DebugUtils)
  list(APPEND recast_libs "${WEB_RECASTNAVIGATION_PREFIX}/lib/lib${lib}.a")
endforeach()
chomp_web_library(recast_all INCLUDES "${WEB_RECASTNAVIGATION_PREFIX}/include/recastnavigation" LIBS ${recast_libs})
# WebGL2 (OpenGL ES 3.0) under libepoxy's header name.
chomp_web_library(PkgConfig::EPOXY INCLUDES "${CMAKE_SOURCE_DIR}/engine/platform/web/include"
  OPTIONS "SHELL:-s MIN_WEBGL_VERSION=2" "SHELL:-s MAX_WEBGL_VERSION=2")
chomp_web_library(PkgConfig::STB INCLUDES "${CHOMP_WEB_HOST_HEADERS}" "${CHOMP_WEB_HOST_HEADERS}/stb")
# HTTP is emscripten_fetch (engine/net/web), notifications the Web Notifications API.
chomp_web_library(PkgConfig::HTTPLIB OPTIONS "SHELL:-s FETCH=1")
chomp_web_library(PkgConfig::LIBNOTIFY)
