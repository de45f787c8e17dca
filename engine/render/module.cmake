chomp_engine_module(render DEPS chomp_engine_platform chomp_engine_anim LIBS PkgConfig::EPOXY)
