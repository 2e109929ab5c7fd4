// Relational product: the conjunction of two functions, quantified.
#include "steps.hpp"

#include <algorithm>

using namespace zarn;

namespace zarn {

static DdNode* andAbsStep(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube);

// The conjunction's zero cases, checked before a recursive call too: a third
// of the calls end there, and so cost no call.
ZARN_INLINE bool andAbsZero(DdManager* dd, DdNode* f, DdNode* g) {
    DdNode* zero = dd->logicZero;
    return f == zero || g == zero || f == cmpl(g);
}
ZARN_INLINE DdNode* andAbsCall(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube) {
    return andAbsZero(dd, f, g) ? dd->logicZero : andAbsStep(dd, f, g, cube);
}

DdNode* andAbsRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube) { return andAbsCall(dd, f, g, cube); }

// The relational product of operands whose conjunction is not plainly zero.
static DdNode* andAbsStep(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube) {
    DdNode* one = dd->one;
    if (f == one && g == one) return one;
    if (cube == one) return andRec(dd, f, g);
    if (f == one || f == g) return existRec(dd, g, cube);
    if (g == one) return existRec(dd, f, cube);
    if (f > g) std::swap(f, g);
    DdNode* F = reg(f);
    DdNode* G = reg(g);
    int lf = dd->perm[F->index], lg = dd->perm[G->index];
    int top = std::min(lf, lg);
    while (level(dd, cube) < top) {
        cube = cubeRest(dd, cube);
        if (cube == one) return andRec(dd, f, g);
    }
    uptr key = tagged(cube, TAG_ANDABS);
    if (DdNode* r = cacheLookup(dd, f, g, key)) return r;
    unsigned index = lf <= lg ? F->index : G->index;
    DdNode *ft, *fe, *gt, *ge;
    cofactors(f, lf, top, ft, fe);
    cofactors(g, lg, top, gt, ge);
    DdNode* r = quantifyJoin(
        dd, cube, top, index, [&](DdNode* c) { return andAbsCall(dd, ft, gt, c); },
        [&](DdNode* c) { return andAbsCall(dd, fe, ge, c); });
    if (!r) return nullptr;
    cacheInsert(dd, f, g, key, r);
    return r;
}

}  // namespace zarn

API DdNode* Cudd_bddAndAbstract(DdManager* manager, DdNode* f, DdNode* g, DdNode* cube) {
    return apiCall(manager, {f, g, cube}, [&]() -> DdNode* {
        if (!requireCube(manager, cube)) return nullptr;
        return andAbsRec(manager, f, g, cube);
    });
}
