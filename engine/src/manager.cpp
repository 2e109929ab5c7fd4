// Engine sources land here; see cudd.h for the interface.
#include "cudd.h"
