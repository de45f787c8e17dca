chomp_engine_module(assets DEPS chomp_engine_core chomp_engine_platform LIBS PkgConfig::STB)

# tools/spritegen draws the generated sprites (content/Sprites/Icons, content/Sprites/UI,
# content/Flags); the PNGs are kept in the repository. This copy links only stb and GLM, so it can
# be run while the rest of the engine is being rebuilt: cmake --build <dir> --target chomp_spritegen
add_executable(chomp_spritegen EXCLUDE_FROM_ALL "${CMAKE_SOURCE_DIR}/tools/spritegen/main.cpp"
  "${CMAKE_SOURCE_DIR}/tools/spritegen/Painter.cpp" "${CMAKE_SOURCE_DIR}/tools/spritegen/Icons.cpp"
  "${CMAKE_SOURCE_DIR}/tools/spritegen/Flags.cpp")
target_link_libraries(chomp_spritegen PRIVATE PkgConfig::STB glm::glm)
target_compile_definitions(chomp_spritegen PRIVATE CHOMP_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content")
