// Counting, support, cube construction and the cube generator.
#include "internal.hpp"

#include <cmath>
#include <new>
#include <utility>
#include <vector>

using namespace zarn;

#define API extern "C" CUDD_API

namespace {

// Open-addressing set/map of regular node addresses, local to one call.
template <class V>
struct NodeMap {
    std::vector<DdNode*> keys;
    std::vector<V> vals;
    size_t used = 0;
    NodeMap() : keys(256, nullptr), vals(256) {}
    size_t slot(DdNode* k) const {
        size_t mask = keys.size() - 1;
        size_t i = ptrHash(k) & mask;
        while (keys[i] && keys[i] != k) i = (i + 1) & mask;
        return i;
    }
    V* find(DdNode* k) {
        size_t i = slot(k);
        return keys[i] ? &vals[i] : nullptr;
    }
    void put(DdNode* k, V v) {
        if ((used + 1) * 4 > keys.size() * 3) {
            std::vector<DdNode*> ok(keys.size() * 2, nullptr);
            std::vector<V> ov(keys.size() * 2);
            ok.swap(keys);
            ov.swap(vals);
            used = 0;
            for (size_t i = 0; i < ok.size(); ++i)
                if (ok[i]) put(ok[i], ov[i]);
        }
        size_t i = slot(k);
        if (!keys[i]) ++used;
        keys[i] = k;
        vals[i] = v;
    }
};

// Fraction of all assignments on which the regular node n is one (not a
// sink, for ADDs). To keep full relative precision for sparse and for dense
// functions alike, a fraction above one half is stored as the negated
// fraction of zeros, so that a complement edge never subtracts nearly equal
// numbers.
struct Frac {
    double v;  // the on-fraction, or with the sign bit set minus the off-fraction
    double on() const { return std::signbit(v) ? 1.0 + v : v; }
    double off() const { return std::signbit(v) ? -v : 1.0 - v; }
    static Frac of(double on, double off) { return on <= off ? Frac{on} : Frac{-off}; }
};

Frac fraction(DdManager* dd, DdNode* n, NodeMap<Frac>& memo) {
    if (n->index == kConstIndex) {
        bool sink = n == dd->background || n == dd->zero;
        return sink ? Frac::of(0.0, 1.0) : Frac::of(1.0, 0.0);
    }
    if (Frac* v = memo.find(n)) return *v;
    Frac t = fraction(dd, n->type.kids.T, memo);
    DdNode* E = n->type.kids.E;
    Frac e = fraction(dd, reg(E), memo);
    double eOn = isCompl(E) ? e.off() : e.on();
    double eOff = isCompl(E) ? e.on() : e.off();
    Frac r = Frac::of(0.5 * (t.on() + eOn), 0.5 * (t.off() + eOff));
    memo.put(n, r);
    return r;
}

void collectSupport(DdNode* f, NodeMap<char>& seen, std::vector<char>& inSupport) {
    std::vector<DdNode*> stack{reg(f)};
    while (!stack.empty()) {
        DdNode* n = stack.back();
        stack.pop_back();
        if (n->index == kConstIndex || seen.find(n)) continue;
        seen.put(n, 1);
        if (n->index < inSupport.size()) inSupport[n->index] = 1;
        stack.push_back(n->type.kids.T);
        stack.push_back(reg(n->type.kids.E));
    }
}

}  // namespace

API double Cudd_CountMinterm(DdManager* manager, DdNode* node, int nvars) {
    if (!manager || !node) return (double)CUDD_OUT_OF_MEM;
    NodeMap<Frac> memo;
    Frac fr = fraction(manager, reg(node), memo);
    return std::ldexp(isCompl(node) ? fr.off() : fr.on(), nvars);
}

API int Cudd_DagSize(DdNode* node) {
    if (!node) return 0;
    NodeMap<char> seen;
    std::vector<DdNode*> stack{reg(node)};
    int count = 0;
    while (!stack.empty()) {
        DdNode* n = stack.back();
        stack.pop_back();
        if (seen.find(n)) continue;
        seen.put(n, 1);
        ++count;
        if (n->index != kConstIndex) {
            stack.push_back(n->type.kids.T);
            stack.push_back(reg(n->type.kids.E));
        }
    }
    return count;
}

// Builds the positive cube of the marked variables, bottom level first.
static DdNode* cubeOfIndices(DdManager* dd, const std::vector<char>& mark) {
    DdNode* cube = dd->one;
    for (int l = dd->size - 1; l >= 0; --l) {
        int idx = dd->invperm[l];
        if (!mark[(size_t)idx]) continue;
        cube = uniqueBdd(dd, (unsigned)idx, cube, dd->logicZero);
        if (!cube) return nullptr;
    }
    return cube;
}

API DdNode* Cudd_Support(DdManager* dd, DdNode* f) {
    if (!dd || !f) return nullptr;
    OpScope s(dd);
    push(dd, f);
    NodeMap<char> seen;
    std::vector<char> mark((size_t)dd->size, 0);
    collectSupport(f, seen, mark);
    return cubeOfIndices(dd, mark);
}

API int Cudd_SupportSize(DdManager* dd, DdNode* f) {
    if (!dd || !f) return CUDD_OUT_OF_MEM;
    NodeMap<char> seen;
    std::vector<char> mark((size_t)dd->size, 0);
    collectSupport(f, seen, mark);
    int n = 0;
    for (char c : mark) n += c;
    return n;
}

API DdNode* Cudd_IndicesToCube(DdManager* dd, int* array, int n) {
    if (!dd || n < 0 || (n > 0 && !array)) {
        if (dd) setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    for (int i = 0; i < n; ++i) {
        if (array[i] < 0 || array[i] >= CUDD_CONST_INDEX) {
            setError(dd, CUDD_INVALID_ARG);
            return nullptr;
        }
        if (!ensureVars(dd, array[i] + 1)) return nullptr;
    }
    std::vector<char> mark((size_t)dd->size, 0);
    for (int i = 0; i < n; ++i) mark[(size_t)array[i]] = 1;
    OpScope s(dd);
    return cubeOfIndices(dd, mark);
}

// Conjunction of literals, built from the bottom level up.
static DdNode* literalCube(DdManager* dd, const std::vector<signed char>& lit) {
    DdNode* cube = dd->one;
    for (int l = dd->size - 1; l >= 0; --l) {
        int idx = dd->invperm[l];
        signed char v = lit[(size_t)idx];
        if (v < 0) continue;
        cube = v ? uniqueBdd(dd, (unsigned)idx, cube, dd->logicZero)
                 : uniqueBdd(dd, (unsigned)idx, dd->logicZero, cube);
        if (!cube) return nullptr;
    }
    return cube;
}

API DdNode* Cudd_CubeArrayToBdd(DdManager* dd, int* array) {
    if (!dd) return nullptr;
    if (!array) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    std::vector<signed char> lit((size_t)dd->size, -1);
    for (int i = 0; i < dd->size; ++i)
        if (array[i] == 0 || array[i] == 1) lit[(size_t)i] = (signed char)array[i];
    OpScope s(dd);
    return literalCube(dd, lit);
}

API int Cudd_BddToCubeArray(DdManager* dd, DdNode* cube, int* array) {
    if (!dd || !cube || !array) return 0;
    for (int i = 0; i < dd->size; ++i) array[i] = 2;
    DdNode* c = cube;
    while (!isConst(c)) {
        DdNode* C = reg(c);
        uptr k = isCompl(c);
        DdNode* t = notCond(C->type.kids.T, k);
        DdNode* e = notCond(C->type.kids.E, k);
        if (C->index >= (unsigned)dd->size) return 0;
        if (e == dd->logicZero) {
            array[C->index] = 1;
            c = t;
        } else if (t == dd->logicZero) {
            array[C->index] = 0;
            c = e;
        } else {
            return 0;
        }
    }
    return c == dd->one ? 1 : 0;
}

API DdNode* Cudd_bddComputeCube(DdManager* dd, DdNode** vars, int* phase, int n) {
    if (!dd) return nullptr;
    if (n < 0 || (n > 0 && !vars)) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    OpScope s(dd);
    for (int i = 0; i < n; ++i) {
        if (!vars[i]) {
            setError(dd, CUDD_INVALID_ARG);
            return nullptr;
        }
        push(dd, vars[i]);
    }
    DdNode* cube = dd->one;
    for (int i = n - 1; i >= 0; --i) {
        DdNode* lit = (phase == nullptr || phase[i]) ? vars[i] : cmpl(vars[i]);
        push(dd, cube);
        cube = andRec(dd, lit, cube);
        pop(dd);
        if (!cube) return nullptr;
    }
    return cube;
}

// ------------------------------------------------------------ cube generator

struct DdGen {
    DdManager* dd;
    int empty;
    int size;
    int* cube;
    double value;
    // Depth-first path: node handle and how far its branches are explored
    // (0: none, 1: else branch, 2: both).
    std::vector<DdNode*> nodes;
    std::vector<unsigned char> state;
};

static bool isSink(const DdGen* g, DdNode* n) {
    return n == g->dd->logicZero || n == g->dd->background;
}

// Advances to the next path ending in a terminal that is not a sink.
static bool genAdvance(DdGen* g) {
    while (!g->nodes.empty()) {
        DdNode* n = g->nodes.back();
        unsigned char& st = g->state.back();
        DdNode* N = reg(n);
        if (N->index == kConstIndex) {
            if (st == 0 && !isSink(g, n)) {
                st = 1;
                g->value = N->type.value;
                return true;
            }
            g->nodes.pop_back();
            g->state.pop_back();
            continue;
        }
        uptr k = isCompl(n);
        int idx = N->index;
        if (st == 0) {
            st = 1;
            g->cube[idx] = 0;
            DdNode* child = notCond(N->type.kids.E, k);
            if (!isSink(g, child)) {
                g->nodes.push_back(child);
                g->state.push_back(0);
            }
        } else if (st == 1) {
            st = 2;
            g->cube[idx] = 1;
            DdNode* child = notCond(N->type.kids.T, k);
            if (!isSink(g, child)) {
                g->nodes.push_back(child);
                g->state.push_back(0);
            }
        } else {
            g->cube[idx] = 2;
            g->nodes.pop_back();
            g->state.pop_back();
        }
    }
    g->empty = 1;
    return false;
}

API DdGen* Cudd_FirstCube(DdManager* dd, DdNode* f, int** cube, CUDD_VALUE_TYPE* value) {
    if (!dd || !f) return nullptr;
    DdGen* g = new (std::nothrow) DdGen();
    if (!g) {
        setError(dd, CUDD_MEMORY_OUT);
        return nullptr;
    }
    g->dd = dd;
    g->empty = 0;
    g->size = dd->size;
    g->cube = static_cast<int*>(std::malloc(sizeof(int) * (size_t)(dd->size > 0 ? dd->size : 1)));
    if (!g->cube) {
        delete g;
        setError(dd, CUDD_MEMORY_OUT);
        return nullptr;
    }
    for (int i = 0; i < dd->size; ++i) g->cube[i] = 2;
    g->value = 0.0;
    g->nodes.push_back(f);
    g->state.push_back(0);
    if (genAdvance(g)) {
        if (cube) *cube = g->cube;
        if (value) *value = g->value;
    }
    return g;
}

API int Cudd_NextCube(DdGen* gen, int** cube, CUDD_VALUE_TYPE* value) {
    if (!gen || gen->empty) return 0;
    if (!genAdvance(gen)) return 0;
    if (cube) *cube = gen->cube;
    if (value) *value = gen->value;
    return 1;
}

API int Cudd_GenFree(DdGen* gen) {
    if (!gen) return 0;
    std::free(gen->cube);
    delete gen;
    return 0;
}

API int Cudd_IsGenEmpty(DdGen* gen) { return !gen || gen->empty ? 1 : 0; }
