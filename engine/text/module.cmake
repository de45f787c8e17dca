chomp_engine_module(text DEPS chomp_engine_core chomp_engine_assets LIBS Freetype::Freetype)
