// BDD, ADD and ZDD variables: creation, levels and the variable getters.
#include "variables.hpp"
#include "memory.hpp"
#include "pool.hpp"
#include "protect.hpp"
#include "recursion.hpp"
#include "references.hpp"
#include "unique.hpp"

#include <algorithm>
#include <new>
#include <cstring>
#include <vector>

using namespace zarn;

namespace zarn {

static bool growVarArrays(DdManager* dd, int need) {
    if (need <= dd->capVars) return true;
    int ncap = std::max(need, std::max(16, dd->capVars * 2));
    ncap = std::min(ncap, kMaxVars);
    auto* nsub = static_cast<Subtable*>(mgrAlloc(dd, sizeof(Subtable) * ncap, true));
    auto* ninv = static_cast<int*>(mgrAlloc(dd, sizeof(int) * ncap, false));
    auto* nvars = static_cast<DdNode**>(mgrAlloc(dd, sizeof(DdNode*) * ncap, true));
    bool flagsOk = true;
    try {
        dd->varFlags.reserve((size_t)ncap);  // later emplace_back calls cannot throw
    } catch (const std::bad_alloc&) {
        flagsOk = false;
    }
    if (!nsub || !ninv || !nvars || !flagsOk) {
        mgrFree(dd, nsub, sizeof(Subtable) * ncap);
        mgrFree(dd, ninv, sizeof(int) * ncap);
        mgrFree(dd, nvars, sizeof(DdNode*) * ncap);
        return false;
    }
    if (dd->size) {
        std::memcpy(nsub, dd->sub, sizeof(Subtable) * dd->size);
        std::memcpy(ninv, dd->invperm, sizeof(int) * dd->size);
        std::memcpy(nvars, dd->vars, sizeof(DdNode*) * dd->size);
    }
    mgrFree(dd, dd->sub, sizeof(Subtable) * dd->capVars);
    mgrFree(dd, dd->invperm, sizeof(int) * dd->capVars);
    mgrFree(dd, dd->vars, sizeof(DdNode*) * dd->capVars);
    dd->sub = nsub;
    dd->invperm = ninv;
    dd->vars = nvars;
    dd->capVars = ncap;
    return true;
}

DdNode* addVarAtLevel(DdManager* dd, int lev) {
    if (dd->size >= kMaxVars) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    if (lev < 0) lev = 0;
    if (lev > dd->size) lev = dd->size;
    if (!growVarArrays(dd, dd->size + 1)) {
        setError(dd, CUDD_MEMORY_OUT);
        return nullptr;
    }
    Subtable st;
    if (!subtableInit(dd, st, dd->initSlots, dd->pool)) {
        setError(dd, CUDD_MEMORY_OUT);
        return nullptr;
    }
    int index = dd->size;
    std::memmove(&dd->sub[lev + 1], &dd->sub[lev], sizeof(Subtable) * (dd->size - lev));
    std::memmove(&dd->invperm[lev + 1], &dd->invperm[lev], sizeof(int) * (dd->size - lev));
    dd->sub[lev] = st;
    for (int i = 0; i < dd->size; ++i)
        if (dd->perm[i] >= lev) ++dd->perm[i];
    dd->perm[index] = lev;
    dd->invperm[lev] = index;
    dd->vars[index] = nullptr;
    ++dd->size;
    DdNode* v = uniqueInter(dd, (unsigned)index, dd->one, dd->logicZero);
    if (!v) {
        // Leave the variable without a projection node would break invariants:
        // undo the level insertion.
        --dd->size;
        subtableFree(dd, dd->sub[lev]);
        std::memmove(&dd->sub[lev], &dd->sub[lev + 1], sizeof(Subtable) * (dd->size - lev));
        std::memmove(&dd->invperm[lev], &dd->invperm[lev + 1], sizeof(int) * (dd->size - lev));
        for (int i = 0; i < dd->size; ++i)
            if (dd->perm[i] > lev) --dd->perm[i];
        dd->perm[index] = kConstLevel;
        return nullptr;
    }
    refNode(v);
    dd->vars[index] = v;
    dd->varFlags.emplace_back();
    return v;
}

bool ensureVars(DdManager* dd, int n) {
    if (n > kMaxVars) {
        setError(dd, CUDD_INVALID_ARG);
        return false;
    }
    while (dd->size < n)
        if (!addVarAtLevel(dd, dd->size)) return false;
    return true;
}

// Rebuilds the chain of constant-one ZDDs, one per level; false (error code
// set, the nodes it made given back) when a node cannot be made.
static bool rebuildUniv(DdManager* dd, int oldSize) {
    // The chain is built in one go: no automatic ZDD reordering in between.
    struct NoAutoZ {
        DdManager* dd;
        bool was;
        ~NoAutoZ() { dd->autoDynZ = was; }
    } noAuto{dd, dd->autoDynZ};
    dd->autoDynZ = false;
    DdNode* cur = dd->one;
    // Accounted and exception-free: this runs outside any apiCall.
    // The block is given back on every path, an exception from deeper down included.
    struct Block {
        DdManager* dd;
        size_t bytes;
        DdNode** at;
        ~Block() { mgrFree(dd, at, bytes); }
    } fresh{dd, sizeof(DdNode*) * (size_t)dd->sizeZ, nullptr};
    fresh.at = static_cast<DdNode**>(mgrAlloc(dd, fresh.bytes, false));
    if (!fresh.at && fresh.bytes) {
        setError(dd, CUDD_MEMORY_OUT);
        return false;
    }
    for (int l = dd->sizeZ - 1; l >= 0; --l) {
        push(dd, cur);
        DdNode* n = uniqueZdd(dd, (unsigned)dd->invpermZ[l], cur, cur);
        pop(dd);
        if (!n) {
            // Every node made so far is new (its chain starts at a new level)
            // and dead, so it holds nothing: back to the pool.
            for (int k = dd->sizeZ - 1; k > l; --k) {
                DdNode* m = fresh.at[k];
                Subtable& st = dd->subZ[k];
                size_t pos = nodeHash(m->type.kids.T, m->type.kids.E) >> st.shift;
                DdNode* prev = nullptr;
                for (DdNode* c = st.head(pos); c; prev = c, c = c->next) {
                    if (c != m) continue;
                    if (prev) {
                        prev->next = m->next;
                    } else {
                        st.setHead(pos, m->next);
                    }
                    break;
                }
                --st.keys;
                --dd->keysZ;
                m->type.kids.T = nullptr;
                m->type.kids.E = freeMark();
                m->next = dd->poolZ.freeList;
                dd->poolZ.freeList = m;
                ++dd->poolZ.freeCount;
            }
            return false;
        }
        fresh.at[l] = n;
        cur = n;
    }
    for (int l = 0; l < dd->sizeZ; ++l) refNode(fresh.at[l]);
    for (int l = 0; l < oldSize; ++l) derefNode(dd->univ[l]);
    for (int l = 0; l < dd->sizeZ; ++l) dd->univ[l] = fresh.at[l];
    return true;
}

bool ensureZddVars(DdManager* dd, int n) {
    if (n <= dd->sizeZ) return true;
    if (n > kMaxVars) {
        setError(dd, CUDD_INVALID_ARG);
        return false;
    }
    int oldSize = dd->sizeZ;
    if (n > dd->capVarsZ) {
        int ncap = std::min(kMaxVars, std::max(n, std::max(16, dd->capVarsZ * 2)));
        auto* nsub = static_cast<Subtable*>(mgrAlloc(dd, sizeof(Subtable) * ncap, true));
        auto* ninv = static_cast<int*>(mgrAlloc(dd, sizeof(int) * ncap, false));
        auto* nuniv = static_cast<DdNode**>(mgrAlloc(dd, sizeof(DdNode*) * ncap, true));
        if (!nsub || !ninv || !nuniv) {
            mgrFree(dd, nsub, sizeof(Subtable) * ncap);
            mgrFree(dd, ninv, sizeof(int) * ncap);
            mgrFree(dd, nuniv, sizeof(DdNode*) * ncap);
            setError(dd, CUDD_MEMORY_OUT);
            return false;
        }
        if (oldSize) {
            std::memcpy(nsub, dd->subZ, sizeof(Subtable) * oldSize);
            std::memcpy(ninv, dd->invpermZ, sizeof(int) * oldSize);
            std::memcpy(nuniv, dd->univ, sizeof(DdNode*) * oldSize);
        }
        mgrFree(dd, dd->subZ, sizeof(Subtable) * dd->capVarsZ);
        mgrFree(dd, dd->invpermZ, sizeof(int) * dd->capVarsZ);
        mgrFree(dd, dd->univ, sizeof(DdNode*) * dd->capVarsZ);
        dd->subZ = nsub;
        dd->invpermZ = ninv;
        dd->univ = nuniv;
        dd->capVarsZ = ncap;
    }
    for (int i = oldSize; i < n; ++i) {
        if (!reservePool(dd->poolZ) || !subtableInit(dd, dd->subZ[i], dd->initSlots, dd->poolZ)) {
            for (int j = oldSize; j < i; ++j) subtableFree(dd, dd->subZ[j]);
            setError(dd, CUDD_MEMORY_OUT);
            return false;
        }
        dd->permZ[i] = i;
        dd->invpermZ[i] = i;
    }
    dd->sizeZ = n;
    if (!rebuildUniv(dd, oldSize)) {
        // The variables are not made: the order and the chain stay as they were.
        for (int j = oldSize; j < n; ++j) subtableFree(dd, dd->subZ[j]);
        dd->sizeZ = oldSize;
        return false;
    }
    return true;
}

}  // namespace zarn

API DdNode* Cudd_bddNewVar(DdManager* dd) {
    if (!dd) return nullptr;
    return addVarAtLevel(dd, dd->size);
}

API DdNode* Cudd_bddNewVarAtLevel(DdManager* dd, int level) {
    if (!dd) return nullptr;
    // Beyond the order, the new variable takes the level as its index, as
    // Cudd_bddIthVar does (with the variables in between).
    if (level >= dd->size) return Cudd_bddIthVar(dd, level);
    return addVarAtLevel(dd, level);
}

API DdNode* Cudd_bddIthVar(DdManager* dd, int i) {
    if (!dd) return nullptr;
    if (i < 0 || i >= kMaxVars) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    if (!ensureVars(dd, i + 1)) return nullptr;
    return dd->vars[i];
}

static DdNode* addProjection(DdManager* dd, int index) {
    return apiCall(dd, {}, [&]() -> DdNode* { return uniqueAdd(dd, (unsigned)index, dd->one, dd->zero); });
}

API DdNode* Cudd_addNewVar(DdManager* dd) {
    if (!dd) return nullptr;
    if (!addVarAtLevel(dd, dd->size)) return nullptr;
    return addProjection(dd, dd->size - 1);
}

API DdNode* Cudd_addNewVarAtLevel(DdManager* dd, int level) {
    if (!dd) return nullptr;
    if (level >= dd->size) return Cudd_addIthVar(dd, level);
    if (!addVarAtLevel(dd, level)) return nullptr;
    return addProjection(dd, dd->size - 1);
}

API DdNode* Cudd_addIthVar(DdManager* dd, int i) {
    if (!dd) return nullptr;
    if (i < 0 || i >= kMaxVars) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    if (!ensureVars(dd, i + 1)) return nullptr;
    return addProjection(dd, i);
}

API DdNode* Cudd_zddIthVar(DdManager* dd, int i) {
    if (!dd) return nullptr;
    if (i < 0 || i >= kMaxVars) {
        setError(dd, CUDD_INVALID_ARG);
        return nullptr;
    }
    if (!ensureZddVars(dd, i + 1)) return nullptr;
    return apiCall(dd, {}, [&]() -> DdNode* {
        // The projection function of variable i over all ZDD variables.
        int lev = dd->permZ[i];
        DdNode* below = lev + 1 < dd->sizeZ ? dd->univ[lev + 1] : dd->one;
        DdNode* res = uniqueZdd(dd, (unsigned)i, below, dd->zero);
        for (int l = lev - 1; res && l >= 0; --l) {
            push(dd, res);
            res = uniqueZdd(dd, (unsigned)dd->invpermZ[l], res, res);
            pop(dd);
        }
        return res;
    });
}

API int Cudd_ReadSize(DdManager* dd) { return dd ? dd->size : 0; }
API int Cudd_ReadZddSize(DdManager* dd) { return dd ? dd->sizeZ : 0; }

API int Cudd_ReadPerm(DdManager* dd, int i) {
    if (!dd) return -1;
    if (i == (int)kConstIndex) return (int)kConstIndex;
    if (i < 0 || i >= dd->size) return -1;
    return dd->perm[i];
}

API int Cudd_ReadInvPerm(DdManager* dd, int i) {
    if (!dd) return -1;
    if (i == (int)kConstIndex) return (int)kConstIndex;
    if (i < 0 || i >= dd->size) return -1;
    return dd->invperm[i];
}

API int Cudd_ReadPermZdd(DdManager* dd, int i) {
    if (!dd) return -1;
    if (i == (int)kConstIndex) return (int)kConstIndex;
    if (i < 0 || i >= dd->sizeZ) return -1;
    return dd->permZ[i];
}

API int Cudd_ReadInvPermZdd(DdManager* dd, int i) {
    if (!dd) return -1;
    if (i == (int)kConstIndex) return (int)kConstIndex;
    if (i < 0 || i >= dd->sizeZ) return -1;
    return dd->invpermZ[i];
}

API DdNode* Cudd_ReadVars(DdManager* dd, int i) {
    if (!dd || i < 0 || i >= dd->size) return nullptr;
    return dd->vars[i];
}
