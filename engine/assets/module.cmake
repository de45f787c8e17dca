chomp_engine_module(assets DEPS chomp_engine_core chomp_engine_platform LIBS PkgConfig::STB)
