chomp_engine_module(fx DEPS chomp_engine_core)
