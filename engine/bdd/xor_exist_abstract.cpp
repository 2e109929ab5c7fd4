// The exclusive or of two functions, existentially quantified.
#include "steps.hpp"

using namespace zarn;

namespace zarn {

static DdNode* xorExistRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube) {
    DdNode* one = dd->one;
    DdNode* zero = dd->logicZero;
    if (f == g) return zero;
    if (f == cmpl(g)) return one;
    if (cube == one) return xorRec(dd, f, g);
    if (f == zero) return existRec(dd, g, cube);
    if (g == zero) return existRec(dd, f, cube);
    if (f == one) return existRec(dd, cmpl(g), cube);
    if (g == one) return existRec(dd, cmpl(f), cube);
    return quantifiedStep<xorExistRec, xorRec, TAG_XOREXIST>(dd, f, g, cube);
}

}  // namespace zarn

API DdNode* Cudd_bddXorExistAbstract(DdManager* manager, DdNode* f, DdNode* g, DdNode* cube) {
    return apiCall(manager, {f, g, cube}, [&]() -> DdNode* {
        if (!requireCube(manager, cube)) return nullptr;
        return xorExistRec(manager, f, g, cube);
    });
}
