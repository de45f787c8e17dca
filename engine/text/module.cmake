chomp_engine_module(text DEPS chomp_engine_core chomp_engine_assets LIBS Freetype::Freetype)
target_compile_definitions(chomp_engine_text PRIVATE CHOMP_STRINGS_DIR="${CHOMP_CONTENT_DIR}/Strings")
