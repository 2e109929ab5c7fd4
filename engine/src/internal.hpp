// Internal data structures of the engine: the manager, its unique subtables,
// node pool, computed table and the protection stack that keeps intermediate
// results alive across garbage collections inside an operation.
//
// Reference counting model: a node's count is the number of external
// references plus the number of referenced parents. A node whose count is 0
// holds no references on its children; when its count rises from 0 the
// children are referenced in turn, and when it drops to 0 they are released.
// Fresh, unreferenced results therefore cost nothing to drop, and a failed
// operation needs no clean-up. Garbage collection keeps every node with a
// positive count plus everything reachable from the protection stack and
// from the local memo tables of operations in progress.
#pragma once

#include "cudd.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace zarn {

using uptr = std::uintptr_t;

constexpr unsigned kConstIndex = CUDD_CONST_INDEX;
constexpr unsigned kMaxRef = 65535;
constexpr int kMaxVars = 65535;  // variable indices 0 .. 65534
constexpr int kConstLevel = 0x7fffffff;

inline DdNode* reg(DdNode* n) { return reinterpret_cast<DdNode*>(reinterpret_cast<uptr>(n) & ~uptr(1)); }
inline DdNode* cmpl(DdNode* n) { return reinterpret_cast<DdNode*>(reinterpret_cast<uptr>(n) ^ uptr(1)); }
inline DdNode* notCond(DdNode* n, uptr c) { return reinterpret_cast<DdNode*>(reinterpret_cast<uptr>(n) ^ c); }
inline uptr isCompl(DdNode* n) { return reinterpret_cast<uptr>(n) & uptr(1); }
inline bool isConst(DdNode* n) { return reg(n)->index == kConstIndex; }

// Marks a pool node as free (no live node has this else-child).
inline DdNode* freeMark() { return reinterpret_cast<DdNode*>(uptr(2)); }
inline bool isFree(const DdNode* n) { return n->type.kids.T == nullptr && n->type.kids.E == freeMark(); }

// One hash table of nodes, chained on DdNode::next; power-of-two slots.
// A slot holds its chain's first node as a 32-bit number within the node
// pool's address range (0: empty), which halves the slot arrays.
struct Subtable {
    uint32_t* slots = nullptr;
    char* base = nullptr;   // address of node number 0 (one before the pool's first)
    unsigned shift = 0;     // 64 - log2(slot count)
    unsigned nslots = 0;
    unsigned keys = 0;
    DdNode* head(size_t i) const {
        uint32_t c = slots[i];
        return c ? reinterpret_cast<DdNode*>(base + (size_t)c * sizeof(DdNode)) : nullptr;
    }
    void setHead(size_t i, DdNode* n) {
        slots[i] = n ? (uint32_t)((size_t)(reinterpret_cast<char*>(n) - base) / sizeof(DdNode)) : 0;
    }
};

// Computed-table entry. h carries either a node handle with an operation tag
// in bits 1..4 (three-operand operations) or a small operation code.
struct CacheEntry {
    DdNode* f;
    DdNode* g;
    uptr h;
    DdNode* res;
};

// Pooled node storage: blocks of nodes and a free list in address order.
// The nodes lie in one reserved address range, committed as the pool grows,
// so that a node is named by its 32-bit number within the range.
struct Pool {
    char* region = nullptr;   // reserved range, aligned to a huge page
    size_t reserved = 0;      // bytes reserved
    size_t committed = 0;     // bytes in use from the start of the range
    std::vector<std::pair<DdNode*, size_t>> chunks;  // node blocks and their sizes
    DdNode* freeList = nullptr;
    size_t capacity = 0;
    size_t freeCount = 0;
};

// A local memo of an operation in progress (permutation, vector composition);
// its values are garbage-collection roots while it is registered.
struct Memo {
    DdNode** keys = nullptr;
    DdNode** vals = nullptr;
    size_t cap = 0;
    size_t used = 0;
    Memo* nextMemo = nullptr;
};

}  // namespace zarn

struct DdManager {
    // Constants.
    DdNode* one = nullptr;
    DdNode* zero = nullptr;  // the arithmetic zero of ADDs, the empty ZDD
    DdNode* plusinf = nullptr;
    DdNode* minusinf = nullptr;
    DdNode* background = nullptr;
    DdNode* logicZero = nullptr;
    double epsilon = 1e-12;

    // BDD/ADD variables: subtables by level, permutation index <-> level.
    int size = 0;
    int capVars = 0;
    zarn::Subtable* sub = nullptr;   // capVars entries
    int* perm = nullptr;             // index -> level; 65536 entries, [65535] = const level
    int* invperm = nullptr;          // level -> index; capVars entries
    DdNode** vars = nullptr;         // index -> projection function
    unsigned initSlots = CUDD_UNIQUE_SLOTS;

    // ZDD variables.
    int sizeZ = 0;
    int capVarsZ = 0;
    zarn::Subtable* subZ = nullptr;
    int* permZ = nullptr;            // 65536 entries
    int* invpermZ = nullptr;
    DdNode** univ = nullptr;         // level -> constant-one ZDD from that level down

    // Constant nodes, hashed by value.
    zarn::Subtable consts;

    // Node pools: one for BDD/ADD nodes and constants, one for ZDD nodes, so
    // that a collection can rebuild the BDD tables by one sequential scan.
    zarn::Pool pool;
    zarn::Pool poolZ;
    size_t capacity = 0;      // nodes in both pools
    size_t keys = 0;          // BDD/ADD nodes in subtables (incl. constants)
    size_t keysZ = 0;         // ZDD nodes
    size_t peakKeys = 0;
    size_t minGcCapacity = 1u << 14;  // collect only once the pool has this many nodes

    // Computed table.
    zarn::CacheEntry* cache = nullptr;
    unsigned cacheSlots = 0;
    unsigned cacheShift = 0;
    unsigned maxCacheHard = 0;
    unsigned minHit = 30;     // percent
    uint64_t substCalls = 0;  // numbers substitution calls for their cache keys
    uint64_t cacheLookups = 0;
    uint64_t cacheHits = 0;
    uint64_t lookupsAtCheck = 0;
    uint64_t hitsAtCheck = 0;

    // Protection stack.
    DdNode** prot = nullptr;
    size_t protTop = 0;
    size_t protCap = 0;
    bool protLost = false;    // a push failed: collection is inhibited until the operation ends
    zarn::Memo* memos = nullptr;

    // Memory.
    size_t memUsed = 0;
    size_t peakMem = 0;
    size_t maxMemory = 0;
    Cudd_ErrorType errorCode = CUDD_NO_ERROR;

    // Garbage collection.
    bool gcEnabled = true;
    bool inGC = false;
    int gcCount = 0;
    long gcTimeMs = 0;
    std::vector<DD_HFP> hooks[4];

    FILE* out = stdout;
    FILE* err = stderr;
};

namespace zarn {

// Memory accounting; every allocation of the manager goes through these.
void* mgrAlloc(DdManager* dd, size_t bytes, bool zeroed);
void mgrFree(DdManager* dd, void* p, size_t bytes);

// Unique table.
DdNode* uniqueInter(DdManager* dd, unsigned index, DdNode* T, DdNode* E);   // T regular, T != E
DdNode* uniqueBdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E);     // reduces, normalises
DdNode* uniqueAdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E);     // reduces
DdNode* uniqueZdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E);     // zero-suppresses
DdNode* uniqueConst(DdManager* dd, double value);

// References without a manager.
void refNode(DdNode* n);
void derefNode(DdNode* n);

// Variables.
bool ensureVars(DdManager* dd, int n);   // creates BDD variables 0 .. n-1
bool ensureZddVars(DdManager* dd, int n);

inline int level(DdManager* dd, DdNode* n) { return dd->perm[reg(n)->index]; }

// Protection stack.
bool growProt(DdManager* dd);
inline void push(DdManager* dd, DdNode* n) {
    if (dd->protTop == dd->protCap) [[unlikely]] {
        if (!growProt(dd)) { dd->protLost = true; return; }
    }
    dd->prot[dd->protTop++] = n;
}
inline void pop(DdManager* dd, size_t k = 1) {
    // A lost push is not on the stack; the inhibition flag makes up for it.
    dd->protTop = dd->protTop >= k ? dd->protTop - k : 0;
}

// Scope of one public operation: protects its arguments and restores the
// protection stack (and the inhibition flag) on exit.
struct OpScope {
    DdManager* dd;
    size_t top;
    bool lost;
    explicit OpScope(DdManager* m) : dd(m), top(m->protTop), lost(m->protLost) {}
    ~OpScope() {
        dd->protTop = top;
        dd->protLost = lost;
    }
};

// Computed table.
void cacheGrowCheck(DdManager* dd);
inline size_t cacheHash(const DdManager* dd, DdNode* f, DdNode* g, uptr h) {
    // The top bits of a sum of products: short latency, well mixed.
    uint64_t x = (uint64_t)(uptr)f * 0x9E3779B97F4A7C15ull + (uint64_t)(uptr)g * 0xC2B2AE3D27D4EB4Full +
                 (uint64_t)h * 0x165667B19E3779F9ull;
    return (size_t)(x >> dd->cacheShift);
}
inline DdNode* cacheLookup(DdManager* dd, DdNode* f, DdNode* g, uptr h) {
    CacheEntry& e = dd->cache[cacheHash(dd, f, g, h)];
    ++dd->cacheLookups;
    if (e.f == f && e.g == g && e.h == h) {
        ++dd->cacheHits;
        return e.res;
    }
    return nullptr;
}
inline void cacheInsert(DdManager* dd, DdNode* f, DdNode* g, uptr h, DdNode* r) {
    CacheEntry& e = dd->cache[cacheHash(dd, f, g, h)];
    e.f = f;
    e.g = g;
    e.h = h;
    e.res = r;
    if (dd->cacheLookups - dd->lookupsAtCheck > dd->cacheSlots) [[unlikely]] cacheGrowCheck(dd);
}
void cacheClear(DdManager* dd);

// Operation codes for the computed table.
enum : uptr {
    OP_AND = 2, OP_XOR = 4, OP_EXIST = 6, OP_COFACTOR = 8, OP_CONSTRAIN = 10, OP_RESTRICT = 12,
    OP_LEQ = 14, OP_INTERSECT = 16, OP_ADD_ITE = 18,
};
// Tags for three-operand entries (node handle | tag << 1).
enum : uptr { TAG_ITE = 0, TAG_ANDABS = 1, TAG_XOREXIST = 2, TAG_COMPOSE = 3, TAG_BDIFF = 4 };
inline uptr tagged(DdNode* h, uptr tag) { return (uptr)h | (tag << 1); }
constexpr uptr kSmallOpLimit = 4096;
// Keys with the top bit set carry an operation code and a call number, not a
// node: entries of one substitution call are told apart from all others.
constexpr uptr kOpaqueKey = uptr(1) << (sizeof(uptr) * 8 - 1);
inline bool keyIsNode(uptr h) { return h >= kSmallOpLimit && !(h & kOpaqueKey); }

// Garbage collection.
void garbageCollect(DdManager* dd);

// Errors.
inline void setError(DdManager* dd, Cudd_ErrorType e) { dd->errorCode = e; }

// Recursive steps shared between operation files.
DdNode* iteRec(DdManager* dd, DdNode* f, DdNode* g, DdNode* h);
DdNode* andRec(DdManager* dd, DdNode* f, DdNode* g);
DdNode* xorRec(DdManager* dd, DdNode* f, DdNode* g);
DdNode* orRec(DdManager* dd, DdNode* f, DdNode* g);
DdNode* existRec(DdManager* dd, DdNode* f, DdNode* cube);

// Memo registration.
bool memoInit(DdManager* dd, Memo& m, size_t expected);
void memoDone(DdManager* dd, Memo& m);
DdNode* memoFind(const Memo& m, DdNode* key);
bool memoPut(DdManager* dd, Memo& m, DdNode* key, DdNode* val);

inline size_t ptrHash(const void* p) {
    uint64_t x = (uint64_t)(uptr)p * 0x9E3779B97F4A7C15ull;
    return (size_t)(x ^ (x >> 31));
}

}  // namespace zarn
