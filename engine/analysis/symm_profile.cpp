// The profile of symmetric variables: runs of adjacent levels whose
// variables are pairwise symmetric in every live function of the manager.
//
// x (level l) and y (level l + 1) are symmetric when every live node of x
// has equal cofactors f(x=1, y=0) and f(x=0, y=1), some node of x depends on
// y, and every live node of y is referenced only from nodes of x (so no
// function with y on top ignores x). Projection functions that only the
// manager holds take no part.
#include "core.hpp"

#include <cstdio>
#include <vector>

using namespace zarn;

namespace {

// The cofactor of handle h by the variable at level lev with value v.
DdNode* cofactorAt(DdManager* dd, DdNode* h, int lev, bool v) {
    if (isConst(h) || level(dd, h) != lev) return h;
    DdNode* n = reg(h);
    return notCond(v ? n->type.kids.T : n->type.kids.E, isCompl(h));
}

bool adjacentSymmetric(DdManager* dd, int l) {
    int x = dd->invperm[l], y = dd->invperm[l + 1];
    long long arcsToY = 0;
    bool depends = false;
    const Subtable& sx = dd->sub[l];
    for (size_t slot = 0; slot < sx.nslots; ++slot) {
        for (DdNode* n = sx.head(slot); n; n = n->next) {
            if (n->ref == 0) continue;
            if (n == dd->vars[x] && n->ref == 1) continue;
            DdNode* T = n->type.kids.T;
            DdNode* E = n->type.kids.E;
            bool tY = !isConst(T) && level(dd, T) == l + 1;
            bool eY = !isConst(E) && level(dd, E) == l + 1;
            arcsToY += tY + eY;
            depends = depends || tY || eY;
            if (cofactorAt(dd, T, l + 1, false) != cofactorAt(dd, E, l + 1, true)) return false;
        }
    }
    if (!depends) return false;
    long long refsOfY = 0;
    const Subtable& sy = dd->sub[l + 1];
    for (size_t slot = 0; slot < sy.nslots; ++slot)
        for (DdNode* n = sy.head(slot); n; n = n->next) {
            if (n->ref == 0) continue;
            refsOfY += n->ref - (n == dd->vars[y] ? 1 : 0);  // the manager's own reference
        }
    return refsOfY == arcsToY;
}

}  // namespace

namespace zarn {

void printSymmProfile(DdManager* dd, int lower, int upper, bool zdd, bool (*adjacent)(DdManager*, int)) {
    if (!dd || !dd->out) return;
    const int* invperm = zdd ? dd->invpermZ : dd->invperm;
    int size = zdd ? dd->sizeZ : dd->size;
    if (lower < 0) lower = 0;
    if (upper > size - 1) upper = size - 1;
    int groups = 0, symmetric = 0;
    for (int l = lower; l < upper;) {
        int end = l;
        while (end < upper && adjacent(dd, end)) ++end;
        if (end > l) {
            std::fprintf(dd->out, "Group:");
            for (int k = l; k <= end; ++k) std::fprintf(dd->out, " %d", invperm[k]);
            std::fprintf(dd->out, "\n");
            ++groups;
            symmetric += end - l + 1;
            l = end + 1;
        } else {
            ++l;
        }
    }
    std::fprintf(dd->out, "Total Symmetric = %d\n", symmetric);
    std::fprintf(dd->out, "Average group size = %g\n", groups ? (double)symmetric / groups : 0.0);
}

}  // namespace zarn

API void Cudd_SymmProfile(DdManager* table, int lower, int upper) {
    printSymmProfile(table, lower, upper, false, adjacentSymmetric);
}
