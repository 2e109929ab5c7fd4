// Existential and universal quantification.
#include "steps.hpp"

using namespace zarn;

namespace zarn {

DdNode* existRec(DdManager* dd, DdNode* f, DdNode* cube) {
    if (cube == dd->one || isConst(f)) return f;
    DdNode* F = reg(f);
    int lf = dd->perm[F->index];
    while (level(dd, cube) < lf) {
        cube = cubeRest(dd, cube);
        if (cube == dd->one) return f;
    }
    if (DdNode* r = cacheLookup(dd, f, cube, OP_EXIST)) return r;
    DdNode *ft, *fe;
    cofactors(f, lf, lf, ft, fe);
    DdNode* r = quantifyJoin(
        dd, cube, lf, F->index, [&](DdNode* c) { return existRec(dd, ft, c); },
        [&](DdNode* c) { return existRec(dd, fe, c); });
    if (!r) return nullptr;
    cacheInsert(dd, f, cube, OP_EXIST, r);
    return r;
}

}  // namespace zarn

API DdNode* Cudd_bddExistAbstract(DdManager* manager, DdNode* f, DdNode* cube) {
    return apiCall(manager, {f, cube}, [&]() -> DdNode* {
        if (!requireCube(manager, cube)) return nullptr;
        return existRec(manager, f, cube);
    });
}

API DdNode* Cudd_bddUnivAbstract(DdManager* manager, DdNode* f, DdNode* cube) {
    return apiCall(manager, {f, cube}, [&]() -> DdNode* {
        if (!requireCube(manager, cube)) return nullptr;
        DdNode* r = existRec(manager, cmpl(f), cube);
        return r ? cmpl(r) : nullptr;
    });
}
