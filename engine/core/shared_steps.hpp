// Recursive steps that operations of other files and families build on.
// Each follows the skeleton of recursion.hpp: operands need not be
// referenced, the caller keeps them protected, null means failure.
#pragma once

#include "node.hpp"

#include <vector>

namespace zarn {

DdNode* iteRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* h);       // bdd/ite.cpp
DdNode* andRec(DdManager* dd, DdNode* f, DdNode* g);                  // bdd/and.cpp
DdNode* orRec(DdManager* dd, DdNode* f, DdNode* g);                   // bdd/and.cpp
DdNode* xorRec(DdManager* dd, DdNode* f, DdNode* g);                  // bdd/xor.cpp
DdNode* existRec(DdManager* dd, DdNode* f, DdNode* cube);             // bdd/exist.cpp
DdNode* andAbsRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube); // bdd/and_abstract.cpp

// The positive cube of the variables whose index is marked.     analysis/cubes.cpp
DdNode* cubeOfIndices(DdManager* dd, const std::vector<char>& mark);

// The groups of symmetric variables between levels lower and upper (of the
// ZDD order when zdd), printed on the manager's output: the runs of levels
// where adjacent(dd, l) tells levels l and l + 1 symmetric, and their count
// and average size.                                     analysis/symm_profile.cpp
void printSymmProfile(DdManager* dd, int lower, int upper, bool zdd, bool (*adjacent)(DdManager*, int));

}  // namespace zarn
