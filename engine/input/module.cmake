chomp_engine_module(input DEPS chomp_engine_core LIBS SDL2::SDL2)
