# The browser build (make web: emcmake, Debian's emscripten): the engine and the game from the same
# sources as the desktop, linked into the page game.js + game.wasm. No tools, tests or benchmarks;
# the page's data (content, the synthesised sounds, fonts) is packed by scripts/web/pack-data.sh.
set(CHOMP_WEB_LIBS "${CMAKE_BINARY_DIR}/../libs" CACHE PATH "the web libraries' cache (scripts/web/build-libs.sh)")
include(cmake/WebDependencies.cmake)

# The desktop files that the browser's own (engine/<module>/web/) replace.
set(CHOMP_DESKTOP_ONLY_SOURCES
    "/engine/(net/HttpService|net/BoundedStream|services/FreedesktopNotifier|services/DesktopPlatformNotifier|platform/DesktopFrameDriver)\\.cpp$")

# libc++ 13 lacks floating-point to_chars/from_chars: a header supplies them to every source.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${CMAKE_SOURCE_DIR}/engine/platform/web/include/FloatCharconv.h>"
  -fexceptions -Wno-deprecated-experimental-coroutine -Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)

# The page finds its content where the data package puts it.
set(CHOMP_CONTENT_DIR "/content")
set(CHOMP_GENERATED_CONTENT_DIR "/content")

add_subdirectory(engine)
add_subdirectory(game)

# Static libraries (the browser has no shared ones): linked whole, or the components'
# self-registrations from static initialisers would be dropped.
get_property(chomp_web_modules GLOBAL PROPERTY CHOMP_ENGINE_MODULES)
set(whole "")
foreach(lib chomp_game ${chomp_web_modules})
  list(APPEND whole "$<TARGET_FILE:${lib}>")
endforeach()
file(GLOB web_app_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/app/*.cpp")
add_executable(chompcity_web ${web_app_sources})
set_target_properties(chompcity_web PROPERTIES OUTPUT_NAME game SUFFIX ".js")
target_compile_definitions(chompcity_web PRIVATE CHOMP_CONTENT_DIR="${CHOMP_CONTENT_DIR}")
target_link_libraries(chompcity_web PRIVATE chomp_game)
target_link_options(chompcity_web PRIVATE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s FORCE_FILESYSTEM=1" "SHELL:-s ENVIRONMENT=web" -lidbfs.js
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"FS\",\"IDBFS\",\"ENV\",\"addRunDependency\",\"removeRunDependency\"]"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/pre.js")
set_property(TARGET chompcity_web APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/app/web/pre.js")
