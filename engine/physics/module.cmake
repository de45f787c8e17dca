chomp_engine_module(physics DEPS chomp_engine_core LIBS PkgConfig::BULLET)
