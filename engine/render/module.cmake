chomp_engine_module(render DEPS chomp_engine_platform LIBS PkgConfig::EPOXY)
