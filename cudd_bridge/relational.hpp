// The bridge's relational helpers: node negation and equality, the bddPair record of variable
// pairs, and the listing of every cube of a BDD.
#pragma once

#include <cstddef>

#include "package.hpp"

namespace zarn::cudd {

// size pairs of BDD variables: from[i] is exchanged with to[i].
struct bddPair {
  int size;
  DdNode** from;
  DdNode** to;
};

// The address with its complement mark inverted.
DdNode* Cudd_bddNot(DdNode* node) noexcept;
// 1 when the two addresses are equal, else 0.
int equals(DdNode* a, DdNode* b) noexcept;

// size n and two fresh arrays of n null entries (from allocated first). On allocation failure
// both arrays are null. A negative n is the caller's to refuse.
bddPair newPair(int n) noexcept;
// Stores the BDD variables fromIndices[i] and toIndices[i] into from[i] and to[i] for i below
// pair.size; both index arrays and both node arrays hold at least that many entries.
void setPairs(DdManager* manager, bddPair pair, const int* fromIndices, const int* toIndices) noexcept;
// f with every from[i] exchanged with to[i], all at once; not referenced; null on failure.
DdNode* swapVariables(DdManager* manager, DdNode* f, bddPair pair) noexcept;

// Writes one row of nvars cube values (0, 1, or 2 for a free variable) per cube of f, rows back
// to back from out[0], for 0 <= nvars <= the number of variables. Stops at the first row that
// would not fit into capacity entries and returns false then; true when every cube was written.
bool allCubes(DdManager* manager, int nvars, DdNode* f, int* out, std::size_t capacity) noexcept;

}  // namespace zarn::cudd
