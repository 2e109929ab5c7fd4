// Pieces of steps that several BDD files share (the recursions other files
// call are declared in core/shared_steps.hpp). They follow the skeleton of
// core/recursion.hpp: operands protected by the caller, fresh results
// unreferenced, null means failure.
#pragma once

#include "core.hpp"

#include <algorithm>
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

// In ite(f, g, h) with f not constant: g and h that are f or its complement
// replaced by the constants they equal where f holds (g) or fails (h).
ZARN_INLINE void iteOperands(DdManager* dd, DdNode* f, DdNode*& g, DdNode*& h) {
    if (g == f) {
        g = dd->one;
    } else if (g == cmpl(f)) {
        g = dd->logicZero;
    }
    if (h == f) {
        h = dd->logicZero;
    } else if (h == cmpl(f)) {
        h = dd->one;
    }
}

// The cases of the generalized cofactors of f by the care set c (constrain,
// restrict) that need no recursion; null when none applies.
ZARN_INLINE DdNode* careTerminal(DdManager* dd, DdNode* f, DdNode* c) {
    if (c == dd->one || isConst(f)) return f;
    if (c == dd->logicZero) return dd->logicZero;
    if (f == c) return dd->one;
    if (f == cmpl(c)) return dd->logicZero;
    return nullptr;
}

// The step of a generalized cofactor Rec at a level where f has cofactors ft,
// fe and the care set ct, ce: where one side of the care set is empty the
// other side alone, else the node of variable index over both sides.
template <DdNode* (*Rec)(DdManager*, DdNode*, DdNode*)>
ZARN_INLINE DdNode* careSplit(DdManager* dd, unsigned index, DdNode* ft, DdNode* fe, DdNode* ct, DdNode* ce) {
    if (ce == dd->logicZero) return Rec(dd, ft, ct);
    if (ct == dd->logicZero) return Rec(dd, fe, ce);
    return joinSteps(
        dd, [&] { return Rec(dd, ft, ct); }, [&] { return Rec(dd, fe, ce); },
        [&](DdNode* t, DdNode* e) { return uniqueBdd(dd, index, t, e); });
}

// Cube c from level top down: its variables above top dropped (one when none
// is left).
ZARN_INLINE DdNode* cubeFrom(DdManager* dd, DdNode* c, int top) {
    while (level(dd, c) < top) c = cubeRest(dd, c);
    return c;
}

// The two recursive calls of a step at level top of a quantification by cube
// (from level top down), each given the cube left for the cofactors, joined:
// when the cube quantifies the variable at top, their disjunction (the else
// side is not computed once the then side is one); otherwise the node of
// that variable (index).
template <class Then, class Else>
ZARN_INLINE DdNode* quantifyJoin(DdManager* dd, DdNode* cube, int top, unsigned index, Then&& then, Else&& other) {
    bool quantify = level(dd, cube) == top;
    DdNode* rest = quantify ? cubeRest(dd, cube) : cube;
    DdNode* t = then(rest);
    if (!t) return nullptr;
    if (quantify && t == dd->one) return t;
    // Plain pushes and pops: this sits in hot recursions.
    push(dd, t);
    DdNode* e = other(rest);
    if (!e || !quantify || e == dd->one) {
        pop(dd);
        if (!e || quantify) return e;
        return uniqueBdd(dd, index, t, e);
    }
    push(dd, e);
    DdNode* r = orRec(dd, t, e);
    pop(dd, 2);
    return r;
}

// The step of Self, the operation Op of f and g quantified by cube, past its
// terminal cases (f and g not constant): the operands ordered, the cube's
// variables above them dropped (Op alone when none is left), the computed
// table keyed on the cube with Tag, the cofactors' results joined by
// quantifyJoin.
template <DdNode* (*Self)(DdManager*, DdNode*, DdNode*, DdNode*), DdNode* (*Op)(DdManager*, DdNode*, DdNode*),
          uptr Tag>
ZARN_INLINE DdNode* quantifiedStep(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube) {
    if (f > g) std::swap(f, g);
    DdNode* F = reg(f);
    DdNode* G = reg(g);
    int lf = dd->perm[F->index], lg = dd->perm[G->index];
    int top = std::min(lf, lg);
    cube = cubeFrom(dd, cube, top);
    if (cube == dd->one) return Op(dd, f, g);
    uptr key = tagged(cube, Tag);
    if (DdNode* r = cacheLookup(dd, f, g, key)) return r;
    unsigned index = lf <= lg ? F->index : G->index;
    DdNode *ft, *fe, *gt, *ge;
    cofactors(f, lf, top, ft, fe);
    cofactors(g, lg, top, gt, ge);
    DdNode* r = quantifyJoin(
        dd, cube, top, index, [&](DdNode* c) { return Self(dd, ft, gt, c); },
        [&](DdNode* c) { return Self(dd, fe, ge, c); });
    if (!r) return nullptr;
    cacheInsert(dd, f, g, key, r);
    return r;
}

}  // namespace zarn
