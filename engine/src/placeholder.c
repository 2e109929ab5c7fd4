int zarn_engine_placeholder(void) { return 0; }
