chomp_engine_module(audio DEPS chomp_engine_core LIBS SDL2::SDL2 SDL2_mixer::SDL2_mixer)

# The game's sounds are synthesised from their recipes (content/Sounds/recipes/*.json) by
# tools/soundgen at build time, into <build>/content/Sounds/<cue>.wav (the content search path's
# fallback, never the source tree); no audio file is downloaded or kept
# in the repository. The build uses its own copy of the synthesiser that links nothing but JSON, so
# the sounds do not wait for (or break with) the rest of the engine.
add_executable(chomp_soundgen "${CMAKE_SOURCE_DIR}/tools/soundgen/Synth.cpp" "${CMAKE_SOURCE_DIR}/tools/soundgen/main.cpp")
target_link_libraries(chomp_soundgen PRIVATE nlohmann_json::nlohmann_json)
file(GLOB CHOMP_SOUND_RECIPES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/Sounds/recipes/*.json")
set(CHOMP_SOUND_FILES "")
foreach(recipe ${CHOMP_SOUND_RECIPES})
  get_filename_component(cue ${recipe} NAME_WE)
  list(APPEND CHOMP_SOUND_FILES "${CHOMP_GENERATED_CONTENT_DIR}/Sounds/${cue}.wav")
endforeach()
add_custom_command(
  OUTPUT ${CHOMP_SOUND_FILES}
  COMMAND chomp_soundgen --out "${CHOMP_GENERATED_CONTENT_DIR}/Sounds" ${CHOMP_SOUND_RECIPES}
  DEPENDS chomp_soundgen ${CHOMP_SOUND_RECIPES}
  COMMENT "Synthesising the game's sounds from their recipes"
  VERBATIM)
add_custom_target(chomp_sounds ALL DEPENDS ${CHOMP_SOUND_FILES})
