chomp_engine_module(services DEPS chomp_engine_core chomp_engine_net chomp_engine_store chomp_engine_text chomp_engine_ui
  LIBS SQLite::SQLite3 PkgConfig::LIBNOTIFY SDL2::SDL2)
