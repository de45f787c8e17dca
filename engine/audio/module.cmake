chomp_engine_module(audio DEPS chomp_engine_core LIBS SDL2::SDL2 SDL2_mixer::SDL2_mixer)
