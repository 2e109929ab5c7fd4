// Conjunction and the connectives built on it: and, or, nand, nor.
#include "core.hpp"

#include <algorithm>

using namespace zarn;

namespace zarn {

// Terminal cases of the conjunction; checked before a recursive call too,
// so that leaves cost no call. The only constants of a BDD are one and its
// complement.
static inline bool andTerminal(DdManager* dd, DdNode* f, DdNode* g, DdNode*& r) {
    uptr d = reinterpret_cast<uptr>(f) ^ reinterpret_cast<uptr>(g);
    DdNode* one = dd->one;
    if (d <= 1) {
        r = d ? dd->logicZero : f;  // f and g, or f and not f
    } else if (reg(f) == one) {
        r = f == one ? g : f;
    } else if (reg(g) == one) {
        r = g == one ? f : g;
    } else {
        return false;
    }
    return true;
}

static DdNode* andMiss(DdManager* dd, DdNode* f, DdNode* g, uint64_t mix);

// True when handle f is the node of variable index with children t and e.
ZARN_INLINE bool isNode(DdNode* f, unsigned index, DdNode* t, DdNode* e) {
    DdNode* F = reg(f);
    uptr c = isCompl(f);
    return F->index == index && F->type.kids.T == notCond(t, c) && F->type.kids.E == notCond(e, c);
}

// The conjunction of two non-terminal operands. A computed-table hit returns
// from this small frame; a miss goes on (a tail call) to andMiss.
[[gnu::noinline]] static DdNode* andStep(DdManager* dd, DdNode* f, DdNode* g) {
    if (f > g) std::swap(f, g);
    uint64_t mix = cacheMix(f, g, OP_AND);
    DdNode* r;
    if (cacheProbe(dd, mix, f, g, OP_AND, r)) return r;  // results cached are never null
    return andMiss(dd, f, g, mix);
}

DdNode* andRec(DdManager* dd, DdNode* f, DdNode* g) {
    DdNode* r;
    if (andTerminal(dd, f, g, r)) return r;
    return andStep(dd, f, g);
}

// One recursive step of the conjunction of two non-terminal operands (in key
// order, mix the hash of their key) that missed the computed table.
[[gnu::noinline]] static DdNode* andMiss(DdManager* dd, DdNode* f, DdNode* g, uint64_t mix) {
    checkStack(dd);
    DdNode* F = reg(f);
    DdNode* G = reg(g);
    int lf = dd->perm[F->index], lg = dd->perm[G->index];
    int top = std::min(lf, lg);
    unsigned index = lf <= lg ? F->index : G->index;
    DdNode *ft, *fe, *gt, *ge;
    cofactors(f, lf, top, ft, fe);
    cofactors(g, lg, top, gt, ge);
    DdNode* t;
    if (!andTerminal(dd, ft, gt, t)) {
        t = andStep(dd, ft, gt);
        if (!t) return nullptr;
    }
    DdNode* e;
    if (!andTerminal(dd, fe, ge, e)) {
        Protect keep(dd, t);
        e = andStep(dd, fe, ge);
        if (!e) return nullptr;
    }
    // An operand whose cofactors came back unchanged is the result itself:
    // no unique-table lookup (on N-queens most conjunctions end so). Its
    // node is read again rather than its cofactors kept across the calls.
    DdNode* r;
    if (isNode(f, index, t, e)) {
        r = f;
    } else if (isNode(g, index, t, e)) {
        r = g;
    } else {
        r = uniqueBdd(dd, index, t, e);
        if (!r) return nullptr;
    }
    cacheStore(dd, mix, f, g, OP_AND, r);
    return r;
}

DdNode* orRec(DdManager* dd, DdNode* f, DdNode* g) {
    DdNode* r = andRec(dd, cmpl(f), cmpl(g));
    return r ? cmpl(r) : nullptr;
}

}  // namespace zarn

API DdNode* Cudd_bddAnd(DdManager* dd, DdNode* f, DdNode* g) {
    return apiCall(dd, {f, g}, [&]() -> DdNode* {
        return andRec(dd, f, g);
    });
}

API DdNode* Cudd_bddOr(DdManager* dd, DdNode* f, DdNode* g) {
    return apiCall(dd, {f, g}, [&]() -> DdNode* {
        return orRec(dd, f, g);
    });
}

API DdNode* Cudd_bddNand(DdManager* dd, DdNode* f, DdNode* g) {
    return apiCall(dd, {f, g}, [&]() -> DdNode* {
        DdNode* r = andRec(dd, f, g);
        return r ? cmpl(r) : nullptr;
    });
}

API DdNode* Cudd_bddNor(DdManager* dd, DdNode* f, DdNode* g) {
    return apiCall(dd, {f, g}, [&]() -> DdNode* {
        return andRec(dd, cmpl(f), cmpl(g));
    });
}
