// Reference counts. A node's count is the number of external references
// plus the number of referenced parents: a node whose count is 0 holds no
// references on its children; when its count rises from 0 the children are
// referenced in turn, and when it drops to 0 they are released. Fresh,
// unreferenced results therefore cost nothing to drop, and a failed
// operation needs no clean-up. A count that reaches kMaxRef sticks there.
// Nodes with count 0 are dead: they stay in the unique table (and may be
// revived by a lookup) until a collection reclaims them.
#pragma once

#include "node.hpp"

namespace zarn {

void refNode(DdNode* n);
// Returns how many nodes it left dead (count dropped to 0; constants aside).
size_t derefNode(DdNode* n);

}  // namespace zarn
