// Pieces of steps that several BDD files share (the recursions other files
// call are declared in core/shared_steps.hpp). They follow the skeleton of
// core/recursion.hpp: operands protected by the caller, fresh results
// unreferenced, null means failure.
#pragma once

#include "core.hpp"

#include <cstdlib>
#include <vector>

namespace zarn {

// Parts built (and kept protected) one by one, handed out as a malloc'd array
// of referenced nodes.
inline DdNode** referencedArray(DdManager* dd, const std::vector<DdNode*>& parts) {
    auto* out = static_cast<DdNode**>(std::malloc(sizeof(DdNode*) * (parts.empty() ? 1 : parts.size())));
    if (!out) {
        setError(dd, CUDD_MEMORY_OUT);
        return nullptr;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        out[i] = parts[i];
        refNode(parts[i]);
    }
    return out;
}

}  // namespace zarn
