chomp_engine_module(nav DEPS chomp_engine_physics LIBS recast_all)
