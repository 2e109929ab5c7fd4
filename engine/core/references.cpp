// Reference counts (see references.hpp) and the reference functions.
#include "references.hpp"
#include "manager.hpp"
#include "recursion.hpp"
#include "worklist.hpp"

#include <unordered_map>
#include <utility>
#include <vector>

using namespace zarn;

namespace zarn {

namespace {

// One more reference on c: true when c is an internal node whose count rose
// from 0, so that its children take a reference in turn.
ZARN_INLINE bool refUp(DdNode* c) {
    DdHalfWord r = c->ref;
    if (r == kMaxRef) return false;
    c->ref = r + 1;
    return r == 0 && c->index != kConstIndex;
}

// One reference less on c: true when c is an internal node whose count fell
// to 0, so that its children lose one in turn.
ZARN_INLINE bool refDown(DdNode* c) {
    DdHalfWord r = c->ref;
    if (r == kMaxRef || r == 0) return false;
    c->ref = r - 1;
    return r == 1 && c->index != kConstIndex;
}

// The cascade below n (whose own count just crossed 0), depth first: the walk
// goes on with one child whose count crossed 0 and keeps the other on the
// work list, so a node is listed only when its children are still to do.
// Returns how many nodes below n crossed 0.
template <bool (*Step)(DdNode*)>
[[gnu::noinline]] size_t cascade(DdNode* n) {
    WorkList w;
    size_t crossed = 0;
    for (;;) {
        DdNode* t = n->type.kids.T;
        DdNode* e = reg(n->type.kids.E);
        bool downT = Step(t);
        bool downE = Step(e);
        crossed += (size_t)downT + (size_t)downE;
        if (downT) {
            if (downE) w.put(e);
            n = t;
        } else if (downE) {
            n = e;
        } else if (w.empty()) {
            return crossed;
        } else {
            n = w.pop();
        }
    }
}

}  // namespace

void refNode(DdNode* n) {
    n = reg(n);
    if (refUp(n)) cascade<refUp>(n);
}

size_t derefNode(DdNode* n) {
    n = reg(n);
    return refDown(n) ? 1 + cascade<refDown>(n) : 0;
}

}  // namespace zarn

API void Cudd_Ref(DdNode* n) {
    if (n) refNode(n);
}

API void Cudd_Deref(DdNode* node) {
    if (node) derefNode(node);
}

// The manager's calls count the nodes they leave dead: the collection policy
// (pool.cpp) judges from them whether a collection would pay.
API void Cudd_RecursiveDeref(DdManager* table, DdNode* n) {
    if (table && n) table->deathsSinceGc += derefNode(n);
}

API void Cudd_IterDerefBdd(DdManager* table, DdNode* n) {
    if (table && n) table->deathsSinceGc += derefNode(n);
}

API void Cudd_DelayedDerefBdd(DdManager* table, DdNode* n) {
    // Nodes are reclaimed only by the next collection in any case.
    if (table && n) table->deathsSinceGc += derefNode(n);
}

API void Cudd_RecursiveDerefZdd(DdManager* table, DdNode* n) {
    if (table && n) table->deathsSinceGc += derefNode(n);
}

static int checkZeroRef(DdManager* manager) {
    DdManager* dd = manager;
    if (!dd) return 0;
    // The constants, each with the counts the manager holds on it.
    std::vector<std::pair<DdNode*, long>> own;
    auto addOwn = [&](DdNode* n) {
        n = reg(n);
        for (auto& p : own)
            if (p.first == n) {
                ++p.second;
                return;
            }
        own.emplace_back(n, 1);
    };
    addOwn(dd->one);
    addOwn(dd->zero);
    addOwn(dd->plusinf);
    addOwn(dd->minusinf);
    if (dd->background != dd->zero) addOwn(dd->background);
    // The nodes the manager holds and its own counts on them: the constants,
    // the projection functions and the constant-one ZDD chain, with every
    // node below them (after a linear transform a projection function spans
    // more than one level, and its nodes are the manager's too).
    std::unordered_map<DdNode*, long> expect;
    std::vector<DdNode*> stack;
    for (auto& p : own) expect[p.first] += p.second;
    for (int i = 0; i < dd->size; ++i) {
        expect[dd->vars[i]] += 1;
        stack.push_back(dd->vars[i]);
    }
    for (int l = 0; l < dd->sizeZ; ++l) {
        expect[dd->univ[l]] += 1;
        stack.push_back(dd->univ[l]);
    }
    while (!stack.empty()) {
        DdNode* n = stack.back();
        stack.pop_back();
        if (n->index == kConstIndex) continue;
        for (DdNode* c : {n->type.kids.T, reg(n->type.kids.E)})
            if (expect.emplace(c, 0).second) stack.push_back(c);
    }
    auto isSpecial = [&](DdNode* n, long*& s) {
        auto it = expect.find(n);
        s = it == expect.end() ? nullptr : &it->second;
        return s != nullptr;
    };
    auto forAll = [&](auto&& fn) {
        for (int l = 0; l < dd->size; ++l)
            for (unsigned i = 0; i < dd->sub[l].nslots; ++i)
                for (DdNode* n = dd->sub[l].head(i); n; n = n->next) fn(n);
        for (int l = 0; l < dd->sizeZ; ++l)
            for (unsigned i = 0; i < dd->subZ[l].nslots; ++i)
                for (DdNode* n = dd->subZ[l].head(i); n; n = n->next) fn(n);
        for (unsigned i = 0; i < dd->consts.nslots; ++i)
            for (DdNode* n = dd->consts.head(i); n; n = n->next) fn(n);
    };
    forAll([&](DdNode* n) {
        if (n->ref == 0 || n->index == kConstIndex) return;
        long* s;
        if (isSpecial(n->type.kids.T, s)) ++*s;
        if (isSpecial(reg(n->type.kids.E), s)) ++*s;
    });
    int count = 0;
    forAll([&](DdNode* n) {
        // A saturated count no longer tells references apart: such a node is never reported.
        if (n->ref == 0 || n->ref == kMaxRef) return;
        long* s;
        if (isSpecial(n, s)) {
            if ((long)n->ref > *s) ++count;
        } else {
            ++count;
        }
    });
    return count;
}

API int Cudd_CheckZeroRef(DdManager* manager) {
    return guarded(manager, 0, [&] { return checkZeroRef(manager); });
}
