chomp_engine_module(platform DEPS chomp_engine_core chomp_engine_input LIBS SDL2::SDL2 PkgConfig::EPOXY PkgConfig::STB)
