// BuDDy's C interface, and only that. Under a C++ compiler Debian's bdd.h and fdd.h define their
// own C++ bdd class, overload most functions for it, redirect bdd_init, bdd_ithvar, bdd_nithvar,
// bdd_makeset, bdd_ibuildcube, bdd_anodecount and several fdd_ functions to C++ wrappers by
// macro, and hide the C bdd_true and bdd_false. The bridge works on integer ids, so the headers
// are read here as C headers: every name below is the package's C function, unoverloaded.
#pragma once

#include <cstdio>

#pragma push_macro("__cplusplus")
#undef __cplusplus
extern "C" {
#include <bdd.h>
#include <fdd.h>
}
#pragma pop_macro("__cplusplus")
