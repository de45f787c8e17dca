chomp_engine_module(services DEPS chomp_engine_core chomp_engine_store LIBS SQLite::SQLite3)
