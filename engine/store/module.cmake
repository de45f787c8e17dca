chomp_engine_module(store DEPS chomp_engine_core LIBS SQLite::SQLite3)
