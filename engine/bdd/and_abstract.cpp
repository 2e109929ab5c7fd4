// Relational product: the conjunction of two functions, quantified.
#include "steps.hpp"

using namespace zarn;

namespace zarn {

DdNode* andAbsRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube) {
    DdNode* one = dd->one;
    DdNode* zero = dd->logicZero;
    if (f == zero || g == zero || f == cmpl(g)) return zero;
    if (f == one && g == one) return one;
    if (cube == one) return andRec(dd, f, g);
    if (f == one || f == g) return existRec(dd, g, cube);
    if (g == one) return existRec(dd, f, cube);
    return quantifiedStep<andAbsRec, andRec, TAG_ANDABS>(dd, f, g, cube);
}

}  // namespace zarn

API DdNode* Cudd_bddAndAbstract(DdManager* manager, DdNode* f, DdNode* g, DdNode* cube) {
    return apiCall(manager, {f, g, cube}, [&]() -> DdNode* {
        if (!requireCube(manager, cube)) return nullptr;
        return andAbsRec(manager, f, g, cube);
    });
}
