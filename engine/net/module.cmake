chomp_engine_module(net DEPS chomp_engine_core LIBS PkgConfig::HTTPLIB)
