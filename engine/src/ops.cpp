// BDD operations: ITE and the connectives, quantification, relational
// product, composition, permutation, generalized cofactors, containment.
#include "internal.hpp"

#include <algorithm>
#include <initializer_list>

using namespace zarn;

// Computes Boolean functions on decision graphs whose pointers can carry a complement bit, so
// negation costs no new node. The recursive routines share one pattern: settle simple cases, look
// in the computed table, split the operands at their topmost variable, recurse on both halves,
// join the halves with uniqueBdd and store the result. A null result means failure and is passed
// straight up, while logicZero is an ordinary result. Since building nodes may disturb unprotected
// ones, a finished half is pushed while the other is computed. The exported functions check their
// arguments and, apart from the containment test, hold the operands in a Guard before entering the
// recursion.
#define API extern "C" CUDD_API

namespace zarn {

// Cofactors of f with respect to the variable at level top.
static inline void cofactors(DdNode* f, int lev, int top, DdNode*& ft, DdNode*& fe) {
    // A function whose root lies below top does not depend on that variable, so both cofactors are
    // f itself. Callers pass the smallest operand level as top, so lev is never above it.
    if (lev == top) {
        DdNode* F = reg(f);
        // A complement on the incoming edge moves to both children, because !(v ? T : E) equals v
        // ? !T : !E.
        uptr c = isCompl(f);
        ft = notCond(F->type.kids.T, c);
        fe = notCond(F->type.kids.E, c);
    } else {
        ft = fe = f;
    }
}

// Next node of a cube (conjunction of literals): the child that is not zero.
static inline DdNode* cubeRest(DdManager* dd, DdNode* c) {
    // The caller must pass a non-constant cube, since the children are read without a check. For
    // the single literal !a the then child is zero, so the else child, the constant one, is
    // returned and ends the walk.
    DdNode* C = reg(c);
    uptr k = isCompl(c);
    DdNode* t = notCond(C->type.kids.T, k);
    return t == dd->logicZero ? notCond(C->type.kids.E, k) : t;
}

// Walks down the single non-zero child at each node and fails as soon as neither child is zero.
// The walk must end in one, so one itself counts as the empty cube and logicZero is rejected. For
// a & !b it goes from a to !b by the then child, then to one by the else child.
static bool isCube(DdManager* dd, DdNode* c) {
    while (!isConst(c)) {
        DdNode* C = reg(c);
        uptr k = isCompl(c);
        DdNode* t = notCond(C->type.kids.T, k);
        DdNode* e = notCond(C->type.kids.E, k);
        if (t == dd->logicZero) {
            c = e;
        } else if (e == dd->logicZero) {
            c = t;
        } else {
            return false;
        }
    }
    return c == dd->one;
}

// Terminal cases of the conjunction; checked before a recursive call too,
// so that leaves cost no call.
static inline bool andTerminal(DdManager* dd, DdNode* f, DdNode* g, DdNode*& r) {
    // r is written only when true is returned, and it is then an operand or a constant, never a
    // newly built node.
    if (f == g || g == dd->one) {
        r = f;
    } else if (f == dd->one) {
        r = g;
    } else if (f == cmpl(g) || f == dd->logicZero || g == dd->logicZero) {
        r = dd->logicZero;
    } else {
        return false;
    }
    return true;
}

static DdNode* andStep(DdManager* dd, DdNode* f, DdNode* g);

DdNode* andRec(DdManager* dd, DdNode* f, DdNode* g) {
    DdNode* r;
    if (andTerminal(dd, f, g, r)) return r;
    return andStep(dd, f, g);
}

// One recursive step of the conjunction of two non-terminal operands.
static DdNode* andStep(DdManager* dd, DdNode* f, DdNode* g) {
    // Conjunction is commutative, so ordering the operands by address lets f & g and g & f share
    // one table entry. The insertion below must use this same order.
    if (f > g) std::swap(f, g);
    if (DdNode* r = cacheLookup(dd, f, g, OP_AND)) return r;
    // Neither operand is constant here because andTerminal has dealt with those cases, so both
    // have a variable index that can be looked up in perm.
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
        // Only the recursive call can build nodes, so t needs protection just here; the terminal
        // path skips the push.
        push(dd, t);
        e = andStep(dd, fe, ge);
        pop(dd);
        if (!e) return nullptr;
    }
    DdNode* r = uniqueBdd(dd, index, t, e);
    if (!r) return nullptr;
    cacheInsert(dd, f, g, OP_AND, r);
    return r;
}

// De Morgan: f | g is !(!f & !g), so disjunctions share the table entries of conjunction.
DdNode* orRec(DdManager* dd, DdNode* f, DdNode* g) {
    DdNode* r = andRec(dd, cmpl(f), cmpl(g));
    // A null must stay null. Complementing it would set the low bit and make a failure look like a
    // valid pointer.
    return r ? cmpl(r) : nullptr;
}

DdNode* xorRec(DdManager* dd, DdNode* f, DdNode* g) {
    if (f == g) return dd->logicZero;
    if (f == cmpl(g)) return dd->one;
    if (f == dd->logicZero) return g;
    if (g == dd->logicZero) return f;
    if (f == dd->one) return cmpl(g);
    if (g == dd->one) return cmpl(f);
    // Negating one operand negates the result and negating both cancels out, so the signs are
    // reduced to one parity bit. For !a xor b the parity is 1, and the answer is the complement of
    // a xor b.
    uptr comp = isCompl(f) ^ isCompl(g);
    f = reg(f);
    g = reg(g);
    if (f > g) std::swap(f, g);
    if (DdNode* r = cacheLookup(dd, f, g, OP_XOR)) return notCond(r, comp);
    int lf = dd->perm[f->index], lg = dd->perm[g->index];
    int top = std::min(lf, lg);
    unsigned index = lf <= lg ? f->index : g->index;
    DdNode *ft, *fe, *gt, *ge;
    cofactors(f, lf, top, ft, fe);
    cofactors(g, lg, top, gt, ge);
    DdNode* t = xorRec(dd, ft, gt);
    if (!t) return nullptr;
    push(dd, t);
    DdNode* e = xorRec(dd, fe, ge);
    pop(dd);
    if (!e) return nullptr;
    DdNode* r = uniqueBdd(dd, index, t, e);
    if (!r) return nullptr;
    // The stored result belongs to the regular operands. The parity is applied only on return, so
    // calls that differ in sign can reuse the entry.
    cacheInsert(dd, f, g, OP_XOR, r);
    return notCond(r, comp);
}

// Computes f ? g : h. Constant or related operands are first reduced to AND, OR or XOR, which lets
// those cases share the tables of the simpler operations; only real three-operand cases recurse
// here.
DdNode* iteRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* h) {
    DdNode* one = dd->one;
    DdNode* zero = dd->logicZero;
    if (f == one) return g;
    if (f == zero) return h;
    // g matters only where f is true and h only where f is false, so an occurrence of f in either
    // can be replaced by a constant. For example, ite(a, a, h) becomes ite(a, 1, h), which is a |
    // h.
    if (g == f) {
        g = one;
    } else if (g == cmpl(f)) {
        g = zero;
    }
    if (h == f) {
        h = zero;
    } else if (h == cmpl(f)) {
        h = one;
    }
    if (g == h) return g;
    if (g == one) {
        if (h == zero) return f;
        return orRec(dd, f, h);
    }
    if (g == zero) {
        if (h == one) return cmpl(f);
        return andRec(dd, cmpl(f), h);
    }
    if (h == zero) return andRec(dd, f, g);
    if (h == one) return orRec(dd, cmpl(f), g);
    if (g == cmpl(h)) return xorRec(dd, f, h);  // f ? !h : h
    // Standard triple: f and g regular.
    if (isCompl(f)) {
        f = cmpl(f);
        std::swap(g, h);
    }
    uptr comp = 0;
    // A complement on g is moved out to the result, since ite(f, !g, h) equals !ite(f, g, !h).
    // With g regular as well, equivalent calls meet at one entry.
    if (isCompl(g)) {
        g = cmpl(g);
        h = cmpl(h);
        comp = 1;
    }
    // The lookup has two operand slots, so the third operand is folded into the key along with the
    // operation tag. Here h may still be complemented, which is why its level comes from level()
    // rather than from its index field.
    uptr key = tagged(h, TAG_ITE);
    if (DdNode* r = cacheLookup(dd, f, g, key)) return notCond(r, comp);
    int lf = dd->perm[f->index], lg = dd->perm[g->index], lh = level(dd, h);
    int top = std::min(lf, std::min(lg, lh));
    unsigned index = dd->invperm[top];
    DdNode *ft, *fe, *gt, *ge, *ht, *he;
    cofactors(f, lf, top, ft, fe);
    cofactors(g, lg, top, gt, ge);
    cofactors(h, lh, top, ht, he);
    DdNode* t = iteRec(dd, ft, gt, ht);
    if (!t) return nullptr;
    push(dd, t);
    DdNode* e = iteRec(dd, fe, ge, he);
    pop(dd);
    if (!e) return nullptr;
    DdNode* r = uniqueBdd(dd, index, t, e);
    if (!r) return nullptr;
    cacheInsert(dd, f, g, key, r);
    return notCond(r, comp);
}

// Removes the variables of cube from f by OR-ing the two cofactors at each of them. The sign of f
// cannot be stripped as in XOR, because "exists !f" is not the complement of "exists f".
DdNode* existRec(DdManager* dd, DdNode* f, DdNode* cube) {
    if (cube == dd->one || isConst(f)) return f;
    DdNode* F = reg(f);
    int lf = dd->perm[F->index];
    // Cube variables above the root of f do not occur in f, so quantifying them changes nothing.
    // Dropping them before the lookup also lets calls with different leading literals share an
    // entry.
    while (level(dd, cube) < lf) {
        cube = cubeRest(dd, cube);
        if (cube == dd->one) return f;
    }
    if (DdNode* r = cacheLookup(dd, f, cube, OP_EXIST)) return r;
    DdNode *ft, *fe;
    cofactors(f, lf, lf, ft, fe);
    DdNode* r;
    if (level(dd, cube) == lf) {
        DdNode* rest = cubeRest(dd, cube);
        DdNode* t = existRec(dd, ft, rest);
        if (!t) return nullptr;
        // One absorbs anything OR-ed with it, so the else half need not be computed at all.
        if (t == dd->one) {
            r = t;
        } else {
            push(dd, t);
            DdNode* e = existRec(dd, fe, rest);
            if (!e) {
                pop(dd);
                return nullptr;
            }
            // Both halves may be held by nothing else while orRec builds nodes, so both stay
            // pushed until it returns.
            push(dd, e);
            r = orRec(dd, t, e);
            pop(dd, 2);
            if (!r) return nullptr;
        }
    } else {
        DdNode* t = existRec(dd, ft, cube);
        if (!t) return nullptr;
        push(dd, t);
        DdNode* e = existRec(dd, fe, cube);
        pop(dd);
        if (!e) return nullptr;
        r = uniqueBdd(dd, F->index, t, e);
        if (!r) return nullptr;
    }
    cacheInsert(dd, f, cube, OP_EXIST, r);
    return r;
}

// Computes "exists cube of f & g" in one pass, without first building the whole conjunction, which
// can be far larger than the final result. Once the cube is used up, the rest is a plain AND; once
// one operand is one or both are equal, it is a plain quantification.
static DdNode* andAbsRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* cube) {
    DdNode* one = dd->one;
    DdNode* zero = dd->logicZero;
    if (f == zero || g == zero || f == cmpl(g)) return zero;
    if (f == one && g == one) return one;
    if (cube == one) return andRec(dd, f, g);
    if (f == one || f == g) return existRec(dd, g, cube);
    if (g == one) return existRec(dd, f, cube);
    if (f > g) std::swap(f, g);
    DdNode* F = reg(f);
    DdNode* G = reg(g);
    int lf = dd->perm[F->index], lg = dd->perm[G->index];
    int top = std::min(lf, lg);
    // A cube variable above both operands occurs in neither and is dropped. The test has to use
    // the smaller of the two levels, since a variable missing from one operand may still occur in
    // the other.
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
    DdNode* r;
    // At a quantified variable the halves are OR-ed and no node for it is made; elsewhere the
    // variable is kept through uniqueBdd. For a & b with cube a, the halves are b and zero, giving
    // b.
    if (level(dd, cube) == top) {
        DdNode* rest = cubeRest(dd, cube);
        DdNode* t = andAbsRec(dd, ft, gt, rest);
        if (!t) return nullptr;
        if (t == one) {
            r = one;
        } else {
            push(dd, t);
            DdNode* e = andAbsRec(dd, fe, ge, rest);
            if (!e) {
                pop(dd);
                return nullptr;
            }
            if (e == one) {
                r = one;
                pop(dd);
            } else {
                push(dd, e);
                r = orRec(dd, t, e);
                pop(dd, 2);
                if (!r) return nullptr;
            }
        }
    } else {
        DdNode* t = andAbsRec(dd, ft, gt, cube);
        if (!t) return nullptr;
        push(dd, t);
        DdNode* e = andAbsRec(dd, fe, ge, cube);
        pop(dd);
        if (!e) return nullptr;
        r = uniqueBdd(dd, index, t, e);
        if (!r) return nullptr;
    }
    cacheInsert(dd, f, g, key, r);
    return r;
}

// Computes "exists cube of f xor g" in one pass, in the manner of andAbsRec. A constant operand
// leaves only the other one, complemented if the constant is one, to be quantified.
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
    if (f > g) std::swap(f, g);
    DdNode* F = reg(f);
    DdNode* G = reg(g);
    int lf = dd->perm[F->index], lg = dd->perm[G->index];
    int top = std::min(lf, lg);
    while (level(dd, cube) < top) {
        cube = cubeRest(dd, cube);
        if (cube == one) return xorRec(dd, f, g);
    }
    uptr key = tagged(cube, TAG_XOREXIST);
    if (DdNode* r = cacheLookup(dd, f, g, key)) return r;
    unsigned index = lf <= lg ? F->index : G->index;
    DdNode *ft, *fe, *gt, *ge;
    cofactors(f, lf, top, ft, fe);
    cofactors(g, lg, top, gt, ge);
    DdNode* r;
    bool quantify = level(dd, cube) == top;
    DdNode* rest = quantify ? cubeRest(dd, cube) : cube;
    DdNode* t = xorExistRec(dd, ft, gt, rest);
    if (!t) return nullptr;
    // The early exit holds only at a quantified variable, where the halves are OR-ed. At a kept
    // variable a then half of one says nothing about the else half.
    if (quantify && t == one) {
        r = one;
    } else {
        push(dd, t);
        DdNode* e = xorExistRec(dd, fe, ge, rest);
        if (!e) {
            pop(dd);
            return nullptr;
        }
        if (quantify) {
            push(dd, e);
            r = orRec(dd, t, e);
            pop(dd, 2);
        } else {
            pop(dd);
            r = uniqueBdd(dd, index, t, e);
        }
        if (!r) return nullptr;
    }
    cacheInsert(dd, f, g, key, r);
    return r;
}

// f with the variable at the level of proj replaced by g.
static DdNode* composeRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* proj) {
    DdNode* F = reg(f);
    int lf = dd->perm[F->index];
    int lv = dd->perm[proj->index];
    // Levels grow downwards, so when the root of f is below the replaced variable, that variable
    // cannot occur in f.
    if (lf > lv) return f;
    // Substitution commutes with negation, so the work is done and stored for the regular node and
    // the sign is put back on return.
    uptr comp = isCompl(f);
    uptr key = tagged(proj, TAG_COMPOSE);
    if (DdNode* r = cacheLookup(dd, F, g, key)) return notCond(r, comp);
    DdNode* r;
    if (lf == lv) {
        // Below its own node the variable does not occur again, so both children are already free
        // of it and g simply becomes the condition. iteRec is used because the variables of g may
        // lie anywhere in the order.
        r = iteRec(dd, g, F->type.kids.T, F->type.kids.E);
        if (!r) return nullptr;
    } else {
        // g is split together with f, since its root may lie above that of f. The new node takes
        // the upper of the two variables, and both recursive calls see only what lies below it.
        int lg = level(dd, g);
        int top = std::min(lf, lg);
        unsigned index = dd->invperm[top];
        DdNode *ft, *fe, *gt, *ge;
        cofactors(F, lf, top, ft, fe);
        cofactors(g, lg, top, gt, ge);
        DdNode* t = composeRec(dd, ft, gt, proj);
        if (!t) return nullptr;
        push(dd, t);
        DdNode* e = composeRec(dd, fe, ge, proj);
        pop(dd);
        if (!e) return nullptr;
        r = uniqueBdd(dd, index, t, e);
        if (!r) return nullptr;
    }
    cacheInsert(dd, F, g, key, r);
    return notCond(r, comp);
}

// Builds "v ? t : e" for a function v; a plain node when v is a variable
// above both branches.
static DdNode* branch(DdManager* dd, DdNode* v, DdNode* t, DdNode* e) {
    // This accepts only an uncomplemented single variable, v ? 1 : 0. It must also lie above both
    // branches, or a direct node would break the variable order. Exchanging a and b with a on top
    // fails this test, because b must then sit over branches that may contain a, and iteRec
    // restores the order.
    if (!isCompl(v) && !isConst(v) && v->type.kids.T == dd->one && v->type.kids.E == dd->logicZero) {
        int lv = dd->perm[v->index];
        if (lv < level(dd, t) && lv < level(dd, e)) return uniqueBdd(dd, v->index, t, e);
    }
    push(dd, t);
    push(dd, e);
    DdNode* r = iteRec(dd, v, t, e);
    pop(dd, 2);
    return r;
}

// Substitutes, in one pass, subst[i] for the variable of index i. Results
// are memoised in the computed table under a key unique to this call.
static DdNode* substRec(DdManager* dd, DdNode* f, DdNode* const* subst, uptr key) {
    DdNode* F = reg(f);
    if (F->index == kConstIndex) return f;
    uptr comp = isCompl(f);
    // The operation has a single operand, so dd->one fills the second slot. The substitution
    // vector is not part of the entry, so only the per-call key keeps results of different vectors
    // apart.
    if (DdNode* r = cacheLookup(dd, F, dd->one, key)) return notCond(r, comp);
    DdNode* t = substRec(dd, F->type.kids.T, subst, key);
    if (!t) return nullptr;
    push(dd, t);
    DdNode* e = substRec(dd, F->type.kids.E, subst, key);
    pop(dd);
    if (!e) return nullptr;
    // Both children are already substituted when the node is rebuilt, so replacements are
    // simultaneous: a function inserted for one variable is not itself substituted again.
    DdNode* r = branch(dd, subst[F->index], t, e);
    if (!r) return nullptr;
    cacheInsert(dd, F, dd->one, key, r);
    return notCond(r, comp);
}

// Fixes in f the variables named by the cube g. A literal above f is dropped, a literal at the
// root of f selects one child, and a root above the next literal is rebuilt from its two halves.
static DdNode* cofactorRec(DdManager* dd, DdNode* f, DdNode* g) {
    if (g == dd->one || isConst(f)) return f;
    uptr comp = isCompl(f);
    DdNode* F = reg(f);
    if (DdNode* r = cacheLookup(dd, F, g, OP_COFACTOR)) return notCond(r, comp);
    int lf = dd->perm[F->index], lg = level(dd, g);
    DdNode* r;
    if (lg < lf) {
        r = cofactorRec(dd, F, cubeRest(dd, g));
        if (!r) return nullptr;
    } else if (lg == lf) {
        DdNode* G = reg(g);
        uptr k = isCompl(g);
        DdNode* gt = notCond(G->type.kids.T, k);
        // A zero then child means the literal is negative, so the else child of f is followed. For
        // f = a ? b : c and g = !a the result is c.
        r = gt == dd->logicZero ? cofactorRec(dd, F->type.kids.E, notCond(G->type.kids.E, k))
                                : cofactorRec(dd, F->type.kids.T, gt);
        if (!r) return nullptr;
    } else {
        DdNode* t = cofactorRec(dd, F->type.kids.T, g);
        if (!t) return nullptr;
        push(dd, t);
        DdNode* e = cofactorRec(dd, F->type.kids.E, g);
        pop(dd);
        if (!e) return nullptr;
        r = uniqueBdd(dd, F->index, t, e);
        if (!r) return nullptr;
    }
    cacheInsert(dd, F, g, OP_COFACTOR, r);
    return notCond(r, comp);
}

// Returns a function that agrees with f wherever c holds and may differ elsewhere. An empty c
// yields logicZero by convention here.
static DdNode* constrainRec(DdManager* dd, DdNode* f, DdNode* c) {
    if (c == dd->one || isConst(f)) return f;
    if (c == dd->logicZero) return dd->logicZero;
    if (f == c) return dd->one;
    if (f == cmpl(c)) return dd->logicZero;
    uptr comp = isCompl(f);
    f = reg(f);
    if (DdNode* r = cacheLookup(dd, f, c, OP_CONSTRAIN)) return notCond(r, comp);
    int lf = dd->perm[f->index], lc = level(dd, c);
    int top = std::min(lf, lc);
    // The top variable may come from c alone, so the result can depend on a variable that f lacks.
    // For f = b and c = a | b with a on top, the halves are b and one, giving a ? b : 1.
    unsigned index = dd->invperm[top];
    DdNode *ft, *fe, *ct, *ce;
    cofactors(f, lf, top, ft, fe);
    cofactors(c, lc, top, ct, ce);
    DdNode* r;
    // If c is empty on one side, the value there is free, so the other side's result is used for
    // both and no node is made for this variable.
    if (ce == dd->logicZero) {
        r = constrainRec(dd, ft, ct);
    } else if (ct == dd->logicZero) {
        r = constrainRec(dd, fe, ce);
    } else {
        DdNode* t = constrainRec(dd, ft, ct);
        if (!t) return nullptr;
        push(dd, t);
        DdNode* e = constrainRec(dd, fe, ce);
        pop(dd);
        if (!e) return nullptr;
        r = uniqueBdd(dd, index, t, e);
    }
    if (!r) return nullptr;
    cacheInsert(dd, f, c, OP_CONSTRAIN, r);
    return notCond(r, comp);
}

// Agrees with f on c as constrainRec does, but the result gains no variables from c. For f = b and
// c = a | b, quantifying a turns c into one and b comes back unchanged.
static DdNode* restrictRec(DdManager* dd, DdNode* f, DdNode* c) {
    if (c == dd->one || isConst(f)) return f;
    if (c == dd->logicZero) return dd->logicZero;
    if (f == c) return dd->one;
    if (f == cmpl(c)) return dd->logicZero;
    uptr comp = isCompl(f);
    f = reg(f);
    if (DdNode* r = cacheLookup(dd, f, c, OP_RESTRICT)) return notCond(r, comp);
    int lf = dd->perm[f->index], lc = level(dd, c);
    DdNode* r;
    if (lc < lf) {
        // The care set's top variable does not occur in f: quantify it away.
        DdNode *ct, *ce;
        cofactors(c, lc, lc, ct, ce);
        DdNode* cc = orRec(dd, ct, ce);
        if (!cc) return nullptr;
        // cc has just been built and belongs to no operand, so it must be protected during the
        // recursion.
        push(dd, cc);
        r = restrictRec(dd, f, cc);
        pop(dd);
    } else {
        DdNode *ft, *fe, *ct, *ce;
        cofactors(f, lf, lf, ft, fe);
        cofactors(c, lc, lf, ct, ce);
        if (ce == dd->logicZero) {
            r = restrictRec(dd, ft, ct);
        } else if (ct == dd->logicZero) {
            r = restrictRec(dd, fe, ce);
        } else {
            DdNode* t = restrictRec(dd, ft, ct);
            if (!t) return nullptr;
            push(dd, t);
            DdNode* e = restrictRec(dd, fe, ce);
            pop(dd);
            if (!e) return nullptr;
            r = uniqueBdd(dd, f->index, t, e);
        }
    }
    if (!r) return nullptr;
    cacheInsert(dd, f, c, OP_RESTRICT, r);
    return notCond(r, comp);
}

// Tests whether f implies g, without building any nodes. Only the constants one and logicZero are
// stored as the yes and no answers.
static bool leqRec(DdManager* dd, DdNode* f, DdNode* g) {
    if (f == g || g == dd->one || f == dd->logicZero) return true;
    if (f == dd->one || g == dd->logicZero || f == cmpl(g)) return false;
    // f <= g iff !g <= !f: keep g regular so both forms share an entry.
    if (isCompl(g)) {
        DdNode* t = cmpl(f);
        f = cmpl(g);
        g = t;
    }
    if (DdNode* r = cacheLookup(dd, f, g, OP_LEQ)) return r == dd->one;
    int lf = level(dd, f), lg = level(dd, g);
    int top = std::min(lf, lg);
    DdNode *ft, *fe, *gt, *ge;
    cofactors(f, lf, top, ft, fe);
    cofactors(g, lg, top, gt, ge);
    // Implication must hold in both halves. The && skips the else half once the then half has
    // failed.
    bool res = leqRec(dd, ft, gt) && leqRec(dd, fe, ge);
    cacheInsert(dd, f, g, OP_LEQ, res ? dd->one : dd->logicZero);
    return res;
}

// Finds a function that implies both f and g and is zero only if f & g is zero; it is not the full
// conjunction. For a | b and b with a on top, the then half gives b, so the result is a & b
// although the conjunction is b.
static DdNode* intersectRec(DdManager* dd, DdNode* f, DdNode* g) {
    DdNode* zero = dd->logicZero;
    if (f == zero || g == zero || f == cmpl(g)) return zero;
    if (f == g || g == dd->one) return f;
    if (f == dd->one) return g;
    if (f > g) std::swap(f, g);
    if (DdNode* r = cacheLookup(dd, f, g, OP_INTERSECT)) return r;
    int lf = level(dd, f), lg = level(dd, g);
    int top = std::min(lf, lg);
    unsigned index = dd->invperm[top];
    DdNode *ft, *fe, *gt, *ge;
    cofactors(f, lf, top, ft, fe);
    cofactors(g, lg, top, gt, ge);
    DdNode* r;
    DdNode* t = intersectRec(dd, ft, gt);
    if (!t) return nullptr;
    // The first non-empty half is enough, and the other is replaced by zero. The else half is
    // computed only when t is zero, so there is no unfinished node to push.
    if (t != zero) {
        r = uniqueBdd(dd, index, t, zero);
    } else {
        DdNode* e = intersectRec(dd, fe, ge);
        if (!e) return nullptr;
        r = uniqueBdd(dd, index, zero, e);
    }
    if (!r) return nullptr;
    cacheInsert(dd, f, g, OP_INTERSECT, r);
    return r;
}

// Computes the XOR of the two cofactors of f for one variable: one where flipping it changes f.
// For a & b and the variable a, the halves are b and zero, giving b. Complementing f complements
// both cofactors and cancels in the XOR, so the sign is dropped and not restored.
static DdNode* boolDiffRec(DdManager* dd, DdNode* f, DdNode* proj) {
    DdNode* F = reg(f);
    int lf = dd->perm[F->index];
    int lv = dd->perm[proj->index];
    if (lf > lv) return dd->logicZero;
    if (lf == lv) return xorRec(dd, F->type.kids.T, F->type.kids.E);
    uptr key = tagged(proj, TAG_BDIFF);
    if (DdNode* r = cacheLookup(dd, F, dd->one, key)) return r;
    DdNode* t = boolDiffRec(dd, F->type.kids.T, proj);
    if (!t) return nullptr;
    push(dd, t);
    DdNode* e = boolDiffRec(dd, F->type.kids.E, proj);
    pop(dd);
    if (!e) return nullptr;
    DdNode* r = uniqueBdd(dd, F->index, t, e);
    if (!r) return nullptr;
    cacheInsert(dd, F, dd->one, key, r);
    return r;
}

}  // namespace zarn

// ====================================================================== API

namespace {
// Checks the manager and the operands, then protects the operands for the
// duration of one operation.
struct Guard {
    OpScope scope;
    bool ok;
    Guard(DdManager* dd, std::initializer_list<DdNode*> args) : scope(dd), ok(true) {
        for (DdNode* a : args)
            if (!a) ok = false;
        if (!ok) {
            setError(dd, CUDD_INVALID_ARG);
            return;
        }
        for (DdNode* a : args) push(dd, a);
    }
};
}  // namespace

// Tests the manager before Guard uses it, then leaves the calling function with null on bad
// operands. The Guard is a local of that function, so it lives until the function returns; the
// macro can be used once per scope and needs at least one operand.
#define GUARD(dd, ...)                  \
    if (!(dd)) return nullptr;          \
    Guard guard_((dd), {__VA_ARGS__});  \
    if (!guard_.ok) return nullptr

API DdNode* Cudd_bddIte(DdManager* dd, DdNode* f, DdNode* g, DdNode* h) {
    GUARD(dd, f, g, h);
    return iteRec(dd, f, g, h);
}

API DdNode* Cudd_bddAnd(DdManager* dd, DdNode* f, DdNode* g) {
    GUARD(dd, f, g);
    return andRec(dd, f, g);
}

API DdNode* Cudd_bddOr(DdManager* dd, DdNode* f, DdNode* g) {
    GUARD(dd, f, g);
    return orRec(dd, f, g);
}

API DdNode* Cudd_bddNand(DdManager* dd, DdNode* f, DdNode* g) {
    GUARD(dd, f, g);
    DdNode* r = andRec(dd, f, g);
    return r ? cmpl(r) : nullptr;
}

API DdNode* Cudd_bddNor(DdManager* dd, DdNode* f, DdNode* g) {
    GUARD(dd, f, g);
    // !(f | g) is !f & !g, so the result needs no complement and a null passes through unchanged.
    return andRec(dd, cmpl(f), cmpl(g));
}

API DdNode* Cudd_bddXor(DdManager* dd, DdNode* f, DdNode* g) {
    GUARD(dd, f, g);
    return xorRec(dd, f, g);
}

API DdNode* Cudd_bddXnor(DdManager* dd, DdNode* f, DdNode* g) {
    GUARD(dd, f, g);
    DdNode* r = xorRec(dd, f, g);
    return r ? cmpl(r) : nullptr;
}

// cubeRest relies on each node of the cube having a zero child, so the quantifying entry points
// must run this test before recursing.
static bool checkCube(DdManager* dd, DdNode* cube) {
    if (isCube(dd, cube)) return true;
    setError(dd, CUDD_INVALID_ARG);
    return false;
}

API DdNode* Cudd_bddExistAbstract(DdManager* manager, DdNode* f, DdNode* cube) {
    GUARD(manager, f, cube);
    if (!checkCube(manager, cube)) return nullptr;
    return existRec(manager, f, cube);
}

API DdNode* Cudd_bddUnivAbstract(DdManager* manager, DdNode* f, DdNode* cube) {
    GUARD(manager, f, cube);
    if (!checkCube(manager, cube)) return nullptr;
    // "For all" is the complement of "exists" applied to !f, so it reuses the table entries of
    // existRec.
    DdNode* r = existRec(manager, cmpl(f), cube);
    return r ? cmpl(r) : nullptr;
}

API DdNode* Cudd_bddAndAbstract(DdManager* manager, DdNode* f, DdNode* g, DdNode* cube) {
    GUARD(manager, f, g, cube);
    if (!checkCube(manager, cube)) return nullptr;
    return andAbsRec(manager, f, g, cube);
}

API DdNode* Cudd_bddXorExistAbstract(DdManager* manager, DdNode* f, DdNode* g, DdNode* cube) {
    GUARD(manager, f, g, cube);
    if (!checkCube(manager, cube)) return nullptr;
    return xorExistRec(manager, f, g, cube);
}

API DdNode* Cudd_bddCompose(DdManager* dd, DdNode* f, DdNode* g, int v) {
    GUARD(dd, f, g);
    // v is a variable index, not a level, and must name an existing variable because it selects an
    // entry of vars.
    if (v < 0 || v >= dd->size) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    return composeRec(dd, f, g, dd->vars[v]);
}

static DdNode* substitute(DdManager* dd, DdNode* f, DdNode** subst) {
    // The counter is raised first, so successive calls get distinct keys and cannot read each
    // other's entries. The shift keeps it out of the low five bits: counts 1 and 2 contribute 32
    // and 64.
    uptr key = kOpaqueKey | (uptr)(++dd->substCalls << 5);
    return substRec(dd, f, subst, key);
}

API DdNode* Cudd_bddPermute(DdManager* manager, DdNode* node, int* permut) {
    GUARD(manager, node);
    DdManager* dd = manager;
    if (!permut) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    // permut must hold size entries; entry i is the index of the variable that replaces variable
    // i. With {1, 0}, x0 & !x1 becomes x1 & !x0. Repeated targets are accepted, so two variables
    // may be merged into one.
    std::vector<DdNode*> subst((size_t)dd->size);
    for (int i = 0; i < dd->size; ++i) {
        if (permut[i] < 0 || permut[i] >= dd->size) {
            setError(dd, CUDD_INVALID_ARG);
            return nullptr;
        }
        subst[(size_t)i] = dd->vars[permut[i]];
    }
    return substitute(dd, node, subst.data());
}

API DdNode* Cudd_bddSwapVariables(DdManager* dd, DdNode* f, DdNode** x, DdNode** y, int n) {
    GUARD(dd, f);
    if (n < 0 || (n > 0 && (!x || !y))) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    // Starts from the identity, so variables outside the pairs stay as they are. With n equal to 0
    // the arrays may be null.
    std::vector<DdNode*> subst(dd->vars, dd->vars + dd->size);
    for (int i = 0; i < n; ++i) {
        if (!x[i] || !y[i] || isConst(x[i]) || isConst(y[i])) {
            setError(dd, CUDD_INVALID_ARG);
            return nullptr;
        }
        unsigned xi = reg(x[i])->index, yi = reg(y[i])->index;
        if (xi >= (unsigned)dd->size || yi >= (unsigned)dd->size) {
            setError(dd, CUDD_INVALID_ARG);
            return nullptr;
        }
        // Both directions are written for each pair. If a variable appears in several pairs the
        // later one wins: (a, b) then (b, c) maps a to b, b to c and c to b.
        subst[xi] = dd->vars[yi];
        subst[yi] = dd->vars[xi];
    }
    return substitute(dd, f, subst.data());
}

API DdNode* Cudd_bddVectorCompose(DdManager* dd, DdNode* f, DdNode** vector) {
    GUARD(dd, f);
    if (!vector) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    // An entry is required for each variable, even one that f does not use. The entries are pushed
    // because they are read throughout the recursion while new nodes are being built.
    for (int i = 0; i < dd->size; ++i) {
        if (!vector[i]) {
            setError(dd, CUDD_INVALID_ARG);
            return nullptr;
        }
        push(dd, vector[i]);
    }
    std::vector<DdNode*> subst(vector, vector + dd->size);
    return substitute(dd, f, subst.data());
}

API DdNode* Cudd_Cofactor(DdManager* dd, DdNode* f, DdNode* g) {
    GUARD(dd, f, g);
    if (g == dd->logicZero || !isCube(dd, g)) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    return cofactorRec(dd, f, g);
}

API DdNode* Cudd_bddConstrain(DdManager* dd, DdNode* f, DdNode* c) {
    GUARD(dd, f, c);
    return constrainRec(dd, f, c);
}

API DdNode* Cudd_bddRestrict(DdManager* dd, DdNode* f, DdNode* c) {
    GUARD(dd, f, c);
    return restrictRec(dd, f, c);
}

API int Cudd_bddLeq(DdManager* dd, DdNode* f, DdNode* g) {
    // A null argument gives 0, the same value as "not contained", and sets no error code. No Guard
    // is opened, as leqRec creates no nodes.
    if (!dd || !f || !g) return 0;
    return leqRec(dd, f, g) ? 1 : 0;
}

API DdNode* Cudd_bddIntersect(DdManager* dd, DdNode* f, DdNode* g) {
    GUARD(dd, f, g);
    return intersectRec(dd, f, g);
}

API DdNode* Cudd_bddBooleanDiff(DdManager* manager, DdNode* f, int x) {
    GUARD(manager, f);
    if (x < 0) {
        setError(manager, CUDD_INVALID_ARG);
        return nullptr;
    }
    // Unlike in Cudd_bddCompose, an index beyond the existing variables is not an error: f cannot
    // depend on such a variable, so the difference is zero.
    if (x >= manager->size) return manager->logicZero;
    return boolDiffRec(manager, f, manager->vars[x]);
}
