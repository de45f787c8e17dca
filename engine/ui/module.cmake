chomp_engine_module(ui DEPS chomp_engine_core chomp_engine_assets chomp_engine_text chomp_engine_input chomp_engine_render LIBS PkgConfig::EPOXY SDL2::SDL2)
