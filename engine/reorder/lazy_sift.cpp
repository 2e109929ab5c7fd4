// Lazy sifting: group sifting whose aggregation follows the variables' own
// flags. A present-state variable and the next-state variable its pair index
// names are joined when either asks to be grouped: hard grouping brings the
// pair together before sifting starts, soft grouping joins them once sifting
// makes them neighbours; a variable marked for ungrouping is never joined.
#include "reorder.hpp"

namespace zarn::reorder {

namespace {

bool wantsPair(const DdManager* dd, int u, int v, bool hardOnly) {
    const VarFlags& fu = dd->varFlags[(size_t)u];
    const VarFlags& fv = dd->varFlags[(size_t)v];
    if (fu.lazyGroup == CUDD_LAZY_UNGROUP || fv.lazyGroup == CUDD_LAZY_UNGROUP) return false;
    if (fu.pairIndex != v && fv.pairIndex != u) return false;
    bool states = (fu.varType == CUDD_VAR_PRESENT_STATE && fv.varType == CUDD_VAR_NEXT_STATE) ||
                  (fu.varType == CUDD_VAR_NEXT_STATE && fv.varType == CUDD_VAR_PRESENT_STATE);
    if (!states) return false;
    auto asks = [&](Cudd_LazyGroupType g) {
        return g == CUDD_LAZY_HARD_GROUP || (!hardOnly && g == CUDD_LAZY_SOFT_GROUP);
    };
    return asks(fu.lazyGroup) || asks(fv.lazyGroup);
}

}  // namespace

bool lazySiftMethod(Session& s, Seq& q) {
    DdManager* dd = s.dd;
    // Hard pairs first become neighbours (single-variable blocks only).
    for (int k = 0; k < q.size() && !s.out(); ++k) {
        if (q.len[(size_t)k] != 1) continue;
        int u = dd->invperm[q.start(k)];
        for (int j = 0; j < q.size(); ++j) {
            if (j == k || q.len[(size_t)j] != 1) continue;
            int v = dd->invperm[q.start(j)];
            if (!wantsPair(dd, u, v, true)) continue;
            if (j > k + 1) {
                moveBlock(s, q, j, k + 1);
            } else if (j < k - 1) {
                moveBlock(s, q, j, k - 1);
                --k;
            }
            break;
        }
    }
    Check pair = [](DdManager* m, int x) { return wantsPair(m, m->invperm[x], m->invperm[x + 1], false); };
    return !s.failed && aggregatingSift(s, q, false, pair);
}

}  // namespace zarn::reorder
