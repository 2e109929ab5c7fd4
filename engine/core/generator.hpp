// Generators: the state of an enumeration the host advances step by step
// (cubes of a BDD or ADD, nodes of a diagram, paths of a ZDD). Every kind is
// freed by Cudd_GenFree. Generators are counted per manager (liveGenerators)
// and for the whole process (zarn_live_generators), so that a leak check can
// tell that every generator made was freed: every file that makes one calls
// generatorMade, and Cudd_GenFree calls generatorFreed.
#pragma once

#include "manager.hpp"

#include <vector>

struct DdGen {
    enum Kind { Cubes, Nodes, ZddPaths } kind = Cubes;
    DdManager* dd;
    int empty;
    int size;
    int* cube;     // malloc'd: the cube or path array handed to the host
    double value;
    // Depth-first path: node handle and how far its branches are explored
    // (0: none, 1: else branch, 2: both).
    std::vector<DdNode*> nodes;
    std::vector<unsigned char> state;
    // Node generator: the nodes in the order they are handed out.
    std::vector<DdNode*> list;
    size_t next = 0;
};

namespace zarn {

void generatorMade(DdManager* dd);   // core/diagnostics.cpp
void generatorFreed(DdManager* dd);

// A generator of the paths of f (kind Cubes or ZddPaths, over size
// variables), advanced to its first path (empty when there is none); null
// with the error code set when it cannot be made.      analysis/cube_generator.cpp
DdGen* newPathGenerator(DdManager* dd, DdGen::Kind kind, int size, DdNode* f);
// Advances a path generator; false, the generator empty, when no path is left.
bool nextPath(DdGen* g);

}  // namespace zarn
