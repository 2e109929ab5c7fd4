// Manager lifecycle, node pool, unique tables, constants, references,
// garbage collection and manager parameters.
#include "internal.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

using namespace zarn;

#define API extern "C" CUDD_API

static_assert(sizeof(void*) != 8 || sizeof(DdNode) == 32, "node records are 32 bytes on 64-bit builds");

namespace zarn {

// ------------------------------------------------------------------ memory

namespace {
constexpr size_t kHuge = size_t(2) << 20;
constexpr size_t kMapped = size_t(16) << 10;

inline size_t roundedSize(size_t bytes) {
    if (bytes == 0) bytes = 1;
    size_t rounded = (bytes + 63) & ~size_t(63);
    if (rounded >= kHuge) {
        rounded = (rounded + kHuge - 1) & ~(kHuge - 1);
    } else if (rounded >= kMapped) {
        rounded = (rounded + 4095) & ~size_t(4095);
    }
    return rounded;
}

// Large blocks (node chunks, big tables) are mapped directly, aligned to and
// backed by huge pages where the system offers them: random access over them
// costs fewer TLB misses, and releasing them returns the memory at once.
void* mapHuge(size_t rounded) {
    size_t span = rounded + kHuge;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    uptr start = ((uptr)raw + kHuge - 1) & ~(uptr)(kHuge - 1);
    size_t head = start - (uptr)raw;
    if (head) munmap(raw, head);
    size_t tail = span - head - rounded;
    if (tail) munmap((char*)start + rounded, tail);
#ifdef MADV_HUGEPAGE
    madvise((void*)start, rounded, MADV_HUGEPAGE);
#endif
    return (void*)start;
}
}  // namespace

void* mgrAlloc(DdManager* dd, size_t bytes, bool zeroed) {
    size_t rounded = roundedSize(bytes);
    if (dd->memUsed + rounded > dd->maxMemory) return nullptr;
    void* p;
    if (rounded >= kHuge) {
        p = mapHuge(rounded);  // fresh mappings read as zero
        if (!p) return nullptr;
    } else if (rounded >= kMapped) {
        // Mid-sized tables are replaced as they grow: mapping them keeps the
        // released ones from lingering in the heap.
        p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return nullptr;
    } else {
        p = std::aligned_alloc(64, rounded);
        if (!p) return nullptr;
        if (zeroed) std::memset(p, 0, rounded);
    }
    dd->memUsed += rounded;
    if (dd->memUsed > dd->peakMem) dd->peakMem = dd->memUsed;
    return p;
}

void mgrFree(DdManager* dd, void* p, size_t bytes) {
    if (!p) return;
    size_t rounded = roundedSize(bytes);
    dd->memUsed -= std::min(rounded, dd->memUsed);
    if (rounded >= kMapped) {
        munmap(p, rounded);
    } else {
        std::free(p);
    }
}

static bool subtableInit(DdManager* dd, Subtable& st, unsigned slots, const Pool& pool) {
    unsigned bits = 0;
    while ((1u << bits) < slots) ++bits;
    if (bits < 3) bits = 3;
    st.base = pool.region - sizeof(DdNode);
    st.slots = static_cast<uint32_t*>(mgrAlloc(dd, sizeof(uint32_t) << bits, true));
    if (!st.slots) return false;
    st.nslots = 1u << bits;
    st.shift = 64 - bits;
    st.keys = 0;
    return true;
}

static void subtableFree(DdManager* dd, Subtable& st) {
    mgrFree(dd, st.slots, sizeof(uint32_t) * st.nslots);
    st.slots = nullptr;
    st.nslots = 0;
}

static inline size_t nodeHash(DdNode* T, DdNode* E) {
    // Slots are taken from the top bits, which both products mix well.
    return (size_t)((uint64_t)(uptr)T * 0x9E3779B97F4A7C15ull + (uint64_t)(uptr)E * 0xC2B2AE3D27D4EB4Full);
}

// ------------------------------------------------------------------- pool

enum class Grow { Ok, Limit, NoMem };

// Reserves the address range of a pool: numbers of 32 bits name up to 2^32
// nodes. Nothing is committed until the pool grows.
static bool reservePool(Pool& pool) {
    if (pool.region) return true;
    size_t want = sizeof(void*) == 8 ? (size_t)sizeof(DdNode) << 32 : size_t(1) << 28;
    for (; want >= kHuge * 8; want /= 2) {
        size_t span = want + kHuge;
        void* raw = mmap(nullptr, span, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (raw == MAP_FAILED) continue;
        uptr start = ((uptr)raw + kHuge - 1) & ~(uptr)(kHuge - 1);
        size_t head = start - (uptr)raw;
        if (head) munmap(raw, head);
        size_t tail = span - head - want;
        if (tail) munmap((char*)start + want, tail);
#ifdef MADV_HUGEPAGE
        madvise((void*)start, want, MADV_HUGEPAGE);
#endif
        pool.region = (char*)start;
        // Number 0 means no node, and the last number must fit in 32 bits.
        pool.reserved = want - kHuge;
        pool.committed = 0;
        return true;
    }
    return false;
}

static void releasePool(DdManager* dd, Pool& pool) {
    if (!pool.region) return;
    munmap(pool.region, pool.reserved + kHuge);
    dd->memUsed -= std::min(pool.committed, dd->memUsed);
    pool.region = nullptr;
}

static Grow growPool(DdManager* dd, Pool& pool, size_t n) {
    size_t bytes = n * sizeof(DdNode);
    size_t rounded = (bytes + 4095) & ~size_t(4095);
    if (rounded >= kHuge) {
        // Fill whole huge pages.
        rounded = (rounded + kHuge - 1) & ~(kHuge - 1);
    }
    n = rounded / sizeof(DdNode);
    bytes = rounded;
    if (dd->memUsed + rounded > dd->maxMemory) return Grow::Limit;
    if (!reservePool(pool)) return Grow::NoMem;
    if (pool.committed + rounded > pool.reserved) return Grow::NoMem;
    void* p = pool.region + pool.committed;
    if (mprotect(p, rounded, PROT_READ | PROT_WRITE) != 0) return Grow::NoMem;
    pool.committed += rounded;
    dd->memUsed += rounded;
    if (dd->memUsed > dd->peakMem) dd->peakMem = dd->memUsed;
    DdNode* nodes = static_cast<DdNode*>(p);
    pool.chunks.emplace_back(nodes, n);
    for (size_t i = 0; i + 1 < n; ++i) nodes[i].next = &nodes[i + 1];
    nodes[n - 1].next = pool.freeList;
    for (size_t i = 0; i < n; ++i) {
        nodes[i].index = 0;
        nodes[i].ref = 0;
        nodes[i].type.kids.T = nullptr;
        nodes[i].type.kids.E = freeMark();
    }
    pool.freeList = nodes;
    pool.capacity += n;
    pool.freeCount += n;
    dd->capacity += n;
    return Grow::Ok;
}

static bool canCollect(const DdManager* dd) { return dd->gcEnabled && !dd->inGC && !dd->protLost; }

// After a collection, a pool grows when less than this share of it is free.
constexpr size_t kMinFreePercent = 16;

// Called when the pool's free list is empty: collects garbage, grows the
// pool, or fails. T and E (possibly null) are kept alive through a collection.
static DdNode* allocSlow(DdManager* dd, Pool& pool, DdNode* T, DdNode* E) {
    bool collected = false;
    if (canCollect(dd) && dd->capacity >= dd->minGcCapacity) {
        push(dd, T);
        push(dd, E);
        garbageCollect(dd);
        pop(dd, 2);
        collected = true;
    }
    if (!pool.freeList || pool.freeCount * 100 < pool.capacity * kMinFreePercent) {
        // Grow by an eighth: a gentle growth keeps the pool close to the
        // live nodes, at the price of more frequent collections. Small pools
        // grow by up to a megabyte of nodes, so that they collect less often,
        // but by no more than 1/256 of the memory target.
        size_t floor = std::clamp<size_t>(dd->maxMemory / 256 / sizeof(DdNode), 4096, 32768);
        size_t n = std::max<size_t>(pool.capacity / 8, floor);
        Grow g = Grow::Limit;
        while (n >= 1024 && (g = growPool(dd, pool, n)) != Grow::Ok) n /= 2;
        if (g != Grow::Ok && !pool.freeList) {
            if (!collected && canCollect(dd)) {
                push(dd, T);
                push(dd, E);
                garbageCollect(dd);
                pop(dd, 2);
            }
            if (!pool.freeList) {
                setError(dd, g == Grow::NoMem ? CUDD_MEMORY_OUT : CUDD_MAX_MEM_EXCEEDED);
                return nullptr;
            }
        }
    }
    DdNode* n = pool.freeList;
    pool.freeList = n->next;
    --pool.freeCount;
    return n;
}

static inline DdNode* takeNode(DdManager* dd, Pool& pool, DdNode* T, DdNode* E) {
    DdNode* n = pool.freeList;
    if (!n) [[unlikely]] return allocSlow(dd, pool, T, E);
    pool.freeList = n->next;
    --pool.freeCount;
    return n;
}

// --------------------------------------------------------------- subtables

static void growSubtable(DdManager* dd, Subtable& st) {
    unsigned newSlots = st.nslots * 2;
    if (newSlots == 0 || newSlots > (1u << 30)) return;
    uint32_t* ns = static_cast<uint32_t*>(mgrAlloc(dd, sizeof(uint32_t) * newSlots, true));
    if (!ns) return;  // keep the old table: longer chains, still correct
    unsigned newShift = st.shift - 1;
    Subtable nt = st;
    nt.slots = ns;
    for (unsigned i = 0; i < st.nslots; ++i) {
        DdNode* n = st.head(i);
        while (n) {
            DdNode* nx = n->next;
            size_t pos = nodeHash(n->type.kids.T, n->type.kids.E) >> newShift;
            n->next = nt.head(pos);
            nt.setHead(pos, n);
            n = nx;
        }
    }
    mgrFree(dd, st.slots, sizeof(uint32_t) * st.nslots);
    st.slots = ns;
    st.nslots = newSlots;
    st.shift = newShift;
}

static inline DdNode* uniqueIn(DdManager* dd, bool zdd, unsigned index, DdNode* T, DdNode* E) {
    Subtable* st = zdd ? &dd->subZ[dd->permZ[index]] : &dd->sub[dd->perm[index]];
    size_t h = nodeHash(T, E);
    size_t pos = h >> st->shift;
    for (DdNode* n = st->head(pos); n; n = n->next)
        if (n->type.kids.T == T && n->type.kids.E == E) return n;
    DdNode* n = takeNode(dd, zdd ? dd->poolZ : dd->pool, T, E);
    if (!n) return nullptr;
    // A collection may have run: the subtable's contents changed, not its place.
    st = zdd ? &dd->subZ[dd->permZ[index]] : &dd->sub[dd->perm[index]];
    pos = h >> st->shift;
    n->index = (DdHalfWord)index;
    n->ref = 0;
    n->type.kids.T = T;
    n->type.kids.E = E;
    n->next = st->head(pos);
    st->setHead(pos, n);
    ++st->keys;
    if (zdd) {
        ++dd->keysZ;
    } else if (++dd->keys > dd->peakKeys) {
        dd->peakKeys = dd->keys;
    }
    // At most one node per slot on average: short chains, and the 32-bit
    // slots keep the tables small.
    if (st->keys > st->nslots) [[unlikely]] growSubtable(dd, *st);
    return n;
}

DdNode* uniqueInter(DdManager* dd, unsigned index, DdNode* T, DdNode* E) {
    return uniqueIn(dd, false, index, T, E);
}

DdNode* uniqueBdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E) {
    if (T == E) return T;
    if (isCompl(T)) {
        DdNode* r = uniqueIn(dd, false, index, cmpl(T), cmpl(E));
        return r ? cmpl(r) : nullptr;
    }
    return uniqueIn(dd, false, index, T, E);
}

DdNode* uniqueAdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E) {
    if (T == E) return T;
    return uniqueIn(dd, false, index, T, E);
}

DdNode* uniqueZdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E) {
    if (T == dd->zero) return E;
    return uniqueIn(dd, true, index, T, E);
}

// --------------------------------------------------------------- constants

// Values within epsilon of each other are one constant. Finite values whose
// spacing is below epsilon are hashed on a grid of width epsilon and looked up
// in three neighbouring cells; all others are hashed on their bits.
static inline bool gridded(const DdManager* dd, double v) {
    return dd->epsilon > 0 && std::isfinite(v) && std::fabs(v) < dd->epsilon * 4503599627370496.0;
}
static inline uint64_t constKey(const DdManager* dd, double v, bool grid) {
    if (grid) return (uint64_t)(int64_t)std::floor(v / dd->epsilon);
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits ^ 0x8000000000000000ull;
}
static inline size_t constSlot(const Subtable& st, uint64_t key, bool grid) {
    uint64_t x = (key + (grid ? 0 : 0x5bd1e995ull)) * 0x9E3779B97F4A7C15ull;
    return (size_t)(x >> st.shift);
}
static inline size_t constSlotOf(const DdManager* dd, const Subtable& st, double v) {
    bool grid = gridded(dd, v);
    return constSlot(st, constKey(dd, v, grid), grid);
}
static inline bool sameValue(const DdManager* dd, double a, double b) {
    if (a == b) return true;
    return (a - b) < dd->epsilon && (b - a) < dd->epsilon;
}

static void rehashConsts(DdManager* dd, unsigned newSlots) {
    Subtable ns;
    if (!subtableInit(dd, ns, newSlots, dd->pool)) return;
    for (unsigned i = 0; i < dd->consts.nslots; ++i) {
        DdNode* n = dd->consts.head(i);
        while (n) {
            DdNode* nx = n->next;
            bool grid = gridded(dd, n->type.value);
            size_t pos = constSlot(ns, constKey(dd, n->type.value, grid), grid);
            n->next = ns.head(pos);
            ns.setHead(pos, n);
            n = nx;
        }
    }
    ns.keys = dd->consts.keys;
    subtableFree(dd, dd->consts);
    dd->consts = ns;
}

DdNode* uniqueConst(DdManager* dd, double value) {
    bool grid = gridded(dd, value);
    uint64_t key = constKey(dd, value, grid);
    if (grid) {
        for (int d = -1; d <= 1; ++d) {
            for (DdNode* n = dd->consts.head(constSlot(dd->consts, key + (uint64_t)(int64_t)d, true)); n; n = n->next)
                if (sameValue(dd, n->type.value, value)) return n;
        }
    } else {
        for (DdNode* n = dd->consts.head(constSlot(dd->consts, key, false)); n; n = n->next) {
            uint64_t a, b;
            std::memcpy(&a, &n->type.value, sizeof a);
            std::memcpy(&b, &value, sizeof b);
            if (a == b || sameValue(dd, n->type.value, value)) return n;
        }
    }
    DdNode* n = takeNode(dd, dd->pool, nullptr, nullptr);
    if (!n) return nullptr;
    n->index = (DdHalfWord)kConstIndex;
    n->ref = 0;
    n->type.kids.E = nullptr;
    n->type.value = value;
    size_t pos = constSlot(dd->consts, key, grid);
    n->next = dd->consts.head(pos);
    dd->consts.setHead(pos, n);
    ++dd->consts.keys;
    ++dd->keys;
    if (dd->consts.keys > 2 * dd->consts.nslots) rehashConsts(dd, dd->consts.nslots * 2);
    return n;
}

// -------------------------------------------------------------- references

namespace {
// Work list for cascading reference changes: a small local buffer, spilling
// to the heap only for very deep diagrams.
struct WorkList {
    DdNode* local[256];
    std::vector<DdNode*> heap;
    size_t n = 0;
    void put(DdNode* x) {
        if (n < 256) {
            local[n++] = x;
        } else {
            heap.push_back(x);
        }
    }
    DdNode* take() {
        if (!heap.empty()) {
            DdNode* x = heap.back();
            heap.pop_back();
            return x;
        }
        return n ? local[--n] : nullptr;
    }
};
}  // namespace

void refNode(DdNode* n) {
    n = reg(n);
    if (n->ref == kMaxRef) return;
    if (n->ref++ != 0 || n->index == kConstIndex) return;
    WorkList w;
    w.put(n->type.kids.T);
    w.put(reg(n->type.kids.E));
    while (DdNode* c = w.take()) {
        if (c->ref == kMaxRef) continue;
        if (c->ref++ == 0 && c->index != kConstIndex) {
            w.put(c->type.kids.T);
            w.put(reg(c->type.kids.E));
        }
    }
}

void derefNode(DdNode* n) {
    n = reg(n);
    if (n->ref == kMaxRef || n->ref == 0) return;
    if (--n->ref != 0 || n->index == kConstIndex) return;
    WorkList w;
    w.put(n->type.kids.T);
    w.put(reg(n->type.kids.E));
    while (DdNode* c = w.take()) {
        if (c->ref == kMaxRef || c->ref == 0) continue;
        if (--c->ref == 0 && c->index != kConstIndex) {
            w.put(c->type.kids.T);
            w.put(reg(c->type.kids.E));
        }
    }
}

// ------------------------------------------------------- protection stack

bool growProt(DdManager* dd) {
    size_t ncap = dd->protCap ? dd->protCap * 2 : 1024;
    DdNode** np = static_cast<DdNode**>(mgrAlloc(dd, sizeof(DdNode*) * ncap, false));
    if (!np) return false;
    if (dd->prot) {
        std::memcpy(np, dd->prot, sizeof(DdNode*) * dd->protTop);
        mgrFree(dd, dd->prot, sizeof(DdNode*) * dd->protCap);
    }
    dd->prot = np;
    dd->protCap = ncap;
    return true;
}

// ------------------------------------------------------------------- memos

bool memoInit(DdManager* dd, Memo& m, size_t expected) {
    size_t cap = 64;
    while (cap < expected * 2) cap *= 2;
    m.keys = static_cast<DdNode**>(mgrAlloc(dd, sizeof(DdNode*) * cap, true));
    m.vals = static_cast<DdNode**>(mgrAlloc(dd, sizeof(DdNode*) * cap, true));
    if (!m.keys || !m.vals) {
        mgrFree(dd, m.keys, sizeof(DdNode*) * cap);
        mgrFree(dd, m.vals, sizeof(DdNode*) * cap);
        m.keys = m.vals = nullptr;
        setError(dd, CUDD_MEMORY_OUT);
        return false;
    }
    m.cap = cap;
    m.used = 0;
    m.nextMemo = dd->memos;
    dd->memos = &m;
    return true;
}

void memoDone(DdManager* dd, Memo& m) {
    for (Memo** p = &dd->memos; *p; p = &(*p)->nextMemo) {
        if (*p == &m) {
            *p = m.nextMemo;
            break;
        }
    }
    mgrFree(dd, m.keys, sizeof(DdNode*) * m.cap);
    mgrFree(dd, m.vals, sizeof(DdNode*) * m.cap);
    m.keys = m.vals = nullptr;
    m.cap = 0;
}

DdNode* memoFind(const Memo& m, DdNode* key) {
    size_t mask = m.cap - 1;
    for (size_t i = ptrHash(key) & mask;; i = (i + 1) & mask) {
        if (m.keys[i] == key) return m.vals[i];
        if (!m.keys[i]) return nullptr;
    }
}

bool memoPut(DdManager* dd, Memo& m, DdNode* key, DdNode* val) {
    if ((m.used + 1) * 2 > m.cap) {
        size_t ncap = m.cap * 2;
        DdNode** nk = static_cast<DdNode**>(mgrAlloc(dd, sizeof(DdNode*) * ncap, true));
        DdNode** nv = static_cast<DdNode**>(mgrAlloc(dd, sizeof(DdNode*) * ncap, true));
        if (!nk || !nv) {
            mgrFree(dd, nk, sizeof(DdNode*) * ncap);
            mgrFree(dd, nv, sizeof(DdNode*) * ncap);
            setError(dd, CUDD_MEMORY_OUT);
            return false;
        }
        for (size_t i = 0; i < m.cap; ++i) {
            if (!m.keys[i]) continue;
            size_t j = ptrHash(m.keys[i]) & (ncap - 1);
            while (nk[j]) j = (j + 1) & (ncap - 1);
            nk[j] = m.keys[i];
            nv[j] = m.vals[i];
        }
        mgrFree(dd, m.keys, sizeof(DdNode*) * m.cap);
        mgrFree(dd, m.vals, sizeof(DdNode*) * m.cap);
        m.keys = nk;
        m.vals = nv;
        m.cap = ncap;
    }
    size_t mask = m.cap - 1;
    size_t i = ptrHash(key) & mask;
    while (m.keys[i] && m.keys[i] != key) i = (i + 1) & mask;
    if (!m.keys[i]) ++m.used;
    m.keys[i] = key;
    m.vals[i] = val;
    return true;
}

// ---------------------------------------------------------- computed table

static bool cacheAllocate(DdManager* dd, unsigned slots) {
    unsigned bits = 0;
    while ((1u << bits) < slots) ++bits;
    auto* c = static_cast<CacheEntry*>(mgrAlloc(dd, sizeof(CacheEntry) << bits, true));
    if (!c) return false;
    if (dd->cache) mgrFree(dd, dd->cache, sizeof(CacheEntry) * dd->cacheSlots);
    dd->cache = c;
    dd->cacheSlots = 1u << bits;
    dd->cacheShift = 64 - bits;
    return true;
}

void cacheClear(DdManager* dd) { std::memset(dd->cache, 0, sizeof(CacheEntry) * dd->cacheSlots); }

// Doubles the computed table when the recent hit rate is good and the table
// is still small next to the node pool.
void cacheGrowCheck(DdManager* dd) {
    uint64_t lookups = dd->cacheLookups - dd->lookupsAtCheck;
    uint64_t hits = dd->cacheHits - dd->hitsAtCheck;
    dd->lookupsAtCheck = dd->cacheLookups;
    dd->hitsAtCheck = dd->cacheHits;
    if (lookups == 0 || hits * 100 < lookups * dd->minHit) return;
    if (dd->cacheSlots >= dd->maxCacheHard || dd->cacheSlots >= (1u << 30)) return;
    if ((size_t)dd->cacheSlots * 32 > dd->capacity) return;
    CacheEntry* old = dd->cache;
    unsigned oldSlots = dd->cacheSlots;
    unsigned bits = 64 - dd->cacheShift + 1;
    auto* c = static_cast<CacheEntry*>(mgrAlloc(dd, sizeof(CacheEntry) << bits, true));
    if (!c) return;
    dd->cache = c;
    dd->cacheSlots = 1u << bits;
    dd->cacheShift = 64 - bits;
    for (unsigned i = 0; i < oldSlots; ++i) {
        const CacheEntry& e = old[i];
        if (!e.f) continue;
        dd->cache[cacheHash(dd, e.f, e.g, e.h)] = e;
    }
    mgrFree(dd, old, sizeof(CacheEntry) * oldSlots);
}

// ------------------------------------------------------ garbage collection

// During a collection, bit 0 of `next` marks an unreferenced node that an
// operation in progress still needs. The chains are rebuilt (or, for ZDDs,
// swept) before the collection ends, which clears every mark.
static inline bool marked(const DdNode* n) { return reinterpret_cast<uptr>(n->next) & 1; }
static inline bool aliveNode(DdNode* n) {
    n = reg(n);
    return n->ref != 0 || marked(n);
}

// Marks the unreferenced nodes reachable from root. A node with a positive
// count holds references on its children, so the walk stops there.
static void markFrom(DdNode* root) {
    WorkList w;
    w.put(reg(root));
    while (DdNode* c = w.take()) {
        if (c->ref != 0 || marked(c)) continue;
        c->next = reinterpret_cast<DdNode*>(reinterpret_cast<uptr>(c->next) | 1);
        if (c->index != kConstIndex) {
            w.put(c->type.kids.T);
            w.put(reg(c->type.kids.E));
        }
    }
}

// Unlinks the dead nodes of one table's chains and marks them free; clears
// the marks of the nodes it keeps.
static void sweepTable(DdManager* dd, Pool& pool, Subtable& st, size_t& keyCount) {
    (void)dd;
    for (unsigned i = 0; i < st.nslots; ++i) {
        DdNode* prev = nullptr;  // last node kept in this chain
        DdNode* n = st.head(i);
        while (n) {
            DdNode* nx = reinterpret_cast<DdNode*>(reinterpret_cast<uptr>(n->next) & ~uptr(1));
            if (n->ref == 0 && !marked(n)) {
                if (prev) {
                    prev->next = nx;
                } else {
                    st.setHead(i, nx);
                }
                n->type.kids.T = nullptr;
                n->type.kids.E = freeMark();
                ++pool.freeCount;
                --st.keys;
                --keyCount;
            } else {
                n->next = nx;
                prev = n;
            }
            n = nx;
        }
    }
}

// Rebuilds a pool's free list in address order, so that nodes built
// together lie together.
static void rebuildFreeList(Pool& pool) {
    pool.freeList = nullptr;
    for (size_t c = pool.chunks.size(); c-- > 0;) {
        DdNode* nodes = pool.chunks[c].first;
        for (size_t i = pool.chunks[c].second; i-- > 0;) {
            if (isFree(&nodes[i])) {
                nodes[i].next = pool.freeList;
                pool.freeList = &nodes[i];
            }
        }
    }
}

// Rebuilds the BDD/ADD subtables and the constant table from one sequential
// scan of the pool: dead nodes become free, live ones are chained anew. This
// reads every node once in address order instead of chasing the chains.
constexpr size_t kSweepAhead = 16;

static void sweepPool(DdManager* dd) {
    Pool& pool = dd->pool;
    for (int l = 0; l < dd->size; ++l) {
        std::memset(dd->sub[l].slots, 0, sizeof(uint32_t) * dd->sub[l].nslots);
        dd->sub[l].keys = 0;
    }
    std::memset(dd->consts.slots, 0, sizeof(uint32_t) * dd->consts.nslots);
    dd->consts.keys = 0;
    size_t keys = 0, freeCount = 0;
    pool.freeList = nullptr;
    for (size_t c = pool.chunks.size(); c-- > 0;) {
        DdNode* nodes = pool.chunks[c].first;
        for (size_t i = pool.chunks[c].second; i-- > 0;) {
            // The slots are hit at random: start loading the one a node a
            // little further on will need.
            if (i >= kSweepAhead) {
                DdNode* a = &nodes[i - kSweepAhead];
                if (a->index != kConstIndex && !isFree(a)) {
                    const Subtable& sa = dd->sub[dd->perm[a->index]];
                    __builtin_prefetch(&sa.slots[nodeHash(a->type.kids.T, a->type.kids.E) >> sa.shift], 1);
                }
            }
            DdNode* n = &nodes[i];
            if (!isFree(n) && (n->ref != 0 || marked(n))) {
                Subtable* st;
                size_t pos;
                if (n->index == kConstIndex) {
                    st = &dd->consts;
                    pos = constSlotOf(dd, *st, n->type.value);
                } else {
                    st = &dd->sub[dd->perm[n->index]];
                    pos = nodeHash(n->type.kids.T, n->type.kids.E) >> st->shift;
                }
                n->next = st->head(pos);
                st->setHead(pos, n);
                ++st->keys;
                ++keys;
                continue;
            }
            n->type.kids.T = nullptr;
            n->type.kids.E = freeMark();
            n->next = pool.freeList;
            pool.freeList = n;
            ++freeCount;
        }
    }
    dd->keys = keys;
    pool.freeCount = freeCount;
}

void garbageCollect(DdManager* dd) {
    if (dd->inGC || dd->protLost) return;
    dd->inGC = true;
    for (DD_HFP h : dd->hooks[CUDD_PRE_GC_HOOK]) h(dd, const_cast<char*>("DD"), nullptr);
    auto start = std::chrono::steady_clock::now();

    // Roots of operations in progress are kept by marking what they reach.
    for (size_t i = 0; i < dd->protTop; ++i)
        if (dd->prot[i]) markFrom(dd->prot[i]);
    for (Memo* m = dd->memos; m; m = m->nextMemo)
        for (size_t i = 0; i < m->cap; ++i)
            if (m->keys[i]) {
                markFrom(m->keys[i]);
                markFrom(m->vals[i]);
            }

    // Drop computed-table entries that mention a node about to be reclaimed.
    for (unsigned i = 0; i < dd->cacheSlots; ++i) {
        CacheEntry& e = dd->cache[i];
        if (!e.f) continue;
        bool keep = aliveNode(e.f) && aliveNode(e.g) && aliveNode(e.res) &&
                    (!keyIsNode(e.h) || aliveNode(reinterpret_cast<DdNode*>(e.h & ~uptr(31))));
        if (!keep) e.f = nullptr;
    }

    sweepPool(dd);
    if (dd->sizeZ > 0 && dd->poolZ.capacity > 0) {
        for (int l = 0; l < dd->sizeZ; ++l) sweepTable(dd, dd->poolZ, dd->subZ[l], dd->keysZ);
        rebuildFreeList(dd->poolZ);
    }

    ++dd->gcCount;
    dd->gcTimeMs += (long)std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start).count();
    for (DD_HFP h : dd->hooks[CUDD_POST_GC_HOOK]) h(dd, const_cast<char*>("DD"), nullptr);
    dd->inGC = false;
}

// --------------------------------------------------------------- variables

static bool growVarArrays(DdManager* dd, int need) {
    if (need <= dd->capVars) return true;
    int ncap = std::max(need, std::max(16, dd->capVars * 2));
    ncap = std::min(ncap, kMaxVars);
    auto* nsub = static_cast<Subtable*>(mgrAlloc(dd, sizeof(Subtable) * ncap, true));
    auto* ninv = static_cast<int*>(mgrAlloc(dd, sizeof(int) * ncap, false));
    auto* nvars = static_cast<DdNode**>(mgrAlloc(dd, sizeof(DdNode*) * ncap, true));
    if (!nsub || !ninv || !nvars) {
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

// Adds the variable of index dd->size at the given level.
static DdNode* addVarAtLevel(DdManager* dd, int lev) {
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

// Rebuilds the chain of constant-one ZDDs, one per level.
static bool rebuildUniv(DdManager* dd, int oldSize) {
    DdNode* cur = dd->one;
    std::vector<DdNode*> fresh((size_t)dd->sizeZ);
    for (int l = dd->sizeZ - 1; l >= 0; --l) {
        push(dd, cur);
        DdNode* n = uniqueZdd(dd, (unsigned)dd->invpermZ[l], cur, cur);
        pop(dd);
        if (!n) return false;
        fresh[(size_t)l] = n;
        cur = n;
    }
    for (DdNode* n : fresh) refNode(n);
    for (int l = 0; l < oldSize; ++l) derefNode(dd->univ[l]);
    for (int l = 0; l < dd->sizeZ; ++l) dd->univ[l] = fresh[(size_t)l];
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
        setError(dd, CUDD_MEMORY_OUT);
        return false;
    }
    return true;
}

}  // namespace zarn

// ====================================================================== API

static size_t defaultMaxMemory() {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0) return (size_t)pages * (size_t)pageSize / 4 * 3;
    return (size_t)1 << 32;
}

static void destroy(DdManager* dd) {
    releasePool(dd, dd->pool);
    releasePool(dd, dd->poolZ);
    for (int l = 0; l < dd->size; ++l) mgrFree(dd, dd->sub[l].slots, sizeof(uint32_t) * dd->sub[l].nslots);
    for (int l = 0; l < dd->sizeZ; ++l) mgrFree(dd, dd->subZ[l].slots, sizeof(uint32_t) * dd->subZ[l].nslots);
    mgrFree(dd, dd->consts.slots, sizeof(uint32_t) * dd->consts.nslots);
    mgrFree(dd, dd->sub, sizeof(Subtable) * dd->capVars);
    mgrFree(dd, dd->invperm, sizeof(int) * dd->capVars);
    mgrFree(dd, dd->vars, sizeof(DdNode*) * dd->capVars);
    mgrFree(dd, dd->perm, sizeof(int) * 65536);
    mgrFree(dd, dd->subZ, sizeof(Subtable) * dd->capVarsZ);
    mgrFree(dd, dd->invpermZ, sizeof(int) * dd->capVarsZ);
    mgrFree(dd, dd->permZ, sizeof(int) * 65536);
    mgrFree(dd, dd->univ, sizeof(DdNode*) * dd->capVarsZ);
    mgrFree(dd, dd->cache, sizeof(CacheEntry) * dd->cacheSlots);
    mgrFree(dd, dd->prot, sizeof(DdNode*) * dd->protCap);
    delete dd;
}

API DdManager* Cudd_Init(unsigned int numVars, unsigned int numVarsZ, unsigned int numSlots,
                         unsigned int cacheSize, unsigned long maxMemory) {
    if (numVars > (unsigned)kMaxVars || numVarsZ > (unsigned)kMaxVars) return nullptr;
    auto* dd = new (std::nothrow) DdManager();
    if (!dd) return nullptr;
    dd->maxMemory = maxMemory ? (size_t)maxMemory : defaultMaxMemory();
    unsigned slots = std::clamp(numSlots, 8u, 1u << 20);
    unsigned p2 = 8;
    while (p2 < slots) p2 <<= 1;
    dd->initSlots = p2;
    dd->perm = static_cast<int*>(mgrAlloc(dd, sizeof(int) * 65536, false));
    dd->permZ = static_cast<int*>(mgrAlloc(dd, sizeof(int) * 65536, false));
    if (!dd->perm || !dd->permZ || !reservePool(dd->pool) || !subtableInit(dd, dd->consts, 64, dd->pool)) {
        destroy(dd);
        return nullptr;
    }
    // Entries are set as variables appear; constants sit below every level.
    dd->perm[kConstIndex] = dd->permZ[kConstIndex] = kConstLevel;

    // The computed table may take at most a quarter of the memory target.
    size_t cacheCap = std::max<size_t>(dd->maxMemory / 4 / sizeof(CacheEntry), 256);
    // It starts at the requested size (a power of two) and grows while its
    // hit rate is good.
    size_t want = std::clamp<size_t>(cacheSize, 256, std::min<size_t>(cacheCap, 1u << 30));
    if (!cacheAllocate(dd, (unsigned)want)) {
        destroy(dd);
        return nullptr;
    }
    dd->maxCacheHard = (unsigned)std::min<size_t>(std::max<size_t>(cacheCap, cacheSize), 1u << 30);
    dd->minGcCapacity = std::min<size_t>(1u << 14, std::max<size_t>(dd->maxMemory / 8 / sizeof(DdNode), 1024));
    size_t firstChunk = std::clamp<size_t>((size_t)numVars * 64, 4096, 1u << 16);
    while (firstChunk > 1024 && growPool(dd, dd->pool, firstChunk) != Grow::Ok) firstChunk /= 2;
    if (!growProt(dd)) {
        destroy(dd);
        return nullptr;
    }

    dd->one = uniqueConst(dd, 1.0);
    if (dd->one) refNode(dd->one);
    dd->zero = uniqueConst(dd, 0.0);
    if (dd->zero) refNode(dd->zero);
    dd->plusinf = uniqueConst(dd, HUGE_VAL);
    if (dd->plusinf) refNode(dd->plusinf);
    dd->minusinf = uniqueConst(dd, -HUGE_VAL);
    if (dd->minusinf) refNode(dd->minusinf);
    if (!dd->one || !dd->zero || !dd->plusinf || !dd->minusinf) {
        destroy(dd);
        return nullptr;
    }
    dd->logicZero = cmpl(dd->one);
    dd->background = dd->zero;
    if (!ensureVars(dd, (int)numVars) || !ensureZddVars(dd, (int)numVarsZ)) {
        destroy(dd);
        return nullptr;
    }
    dd->errorCode = CUDD_NO_ERROR;
    return dd;
}

API void Cudd_Quit(DdManager* unique) {
    if (unique) destroy(unique);
}

API DdNode* Cudd_bddNewVar(DdManager* dd) {
    if (!dd) return nullptr;
    return addVarAtLevel(dd, dd->size);
}

API DdNode* Cudd_bddNewVarAtLevel(DdManager* dd, int level) {
    if (!dd) return nullptr;
    if (level >= dd->size) return addVarAtLevel(dd, dd->size);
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
    OpScope s(dd);
    return uniqueAdd(dd, (unsigned)index, dd->one, dd->zero);
}

API DdNode* Cudd_addNewVar(DdManager* dd) {
    if (!dd) return nullptr;
    if (!addVarAtLevel(dd, dd->size)) return nullptr;
    return addProjection(dd, dd->size - 1);
}

API DdNode* Cudd_addNewVarAtLevel(DdManager* dd, int level) {
    if (!dd) return nullptr;
    if (!addVarAtLevel(dd, level >= dd->size ? dd->size : level)) return nullptr;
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
    OpScope s(dd);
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
}

API DdNode* Cudd_ReadOne(DdManager* dd) { return dd ? dd->one : nullptr; }
API DdNode* Cudd_ReadZero(DdManager* dd) { return dd ? dd->zero : nullptr; }
API DdNode* Cudd_ReadLogicZero(DdManager* dd) { return dd ? dd->logicZero : nullptr; }
API DdNode* Cudd_ReadPlusInfinity(DdManager* dd) { return dd ? dd->plusinf : nullptr; }
API DdNode* Cudd_ReadMinusInfinity(DdManager* dd) { return dd ? dd->minusinf : nullptr; }
API DdNode* Cudd_ReadBackground(DdManager* dd) { return dd ? dd->background : nullptr; }

API void Cudd_SetBackground(DdManager* dd, DdNode* bck) {
    if (!dd || !bck) return;
    // The manager keeps its background alive.
    refNode(bck);
    derefNode(dd->background);
    dd->background = bck;
}

API DdNode* Cudd_ReadZddOne(DdManager* dd, int i) {
    if (!dd || i < 0) return nullptr;
    if (i >= dd->sizeZ) return dd->one;
    return dd->univ[i];
}

API DdNode* Cudd_addConst(DdManager* dd, CUDD_VALUE_TYPE c) {
    if (!dd) return nullptr;
    OpScope s(dd);
    return uniqueConst(dd, c);
}

API CUDD_VALUE_TYPE Cudd_ReadEpsilon(DdManager* dd) { return dd ? dd->epsilon : 0.0; }

API void Cudd_SetEpsilon(DdManager* dd, CUDD_VALUE_TYPE ep) {
    if (!dd || !(ep >= 0)) return;
    dd->epsilon = ep;
    rehashConsts(dd, dd->consts.nslots);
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

static bool isProjection(const DdManager* dd, DdNode* n) {
    return n->index < (unsigned)dd->size && dd->vars[n->index] == n;
}

API long Cudd_ReadNodeCount(DdManager* dd) {
    if (!dd) return 0;
    // Live nodes of BDDs and ADDs, without isolated projection functions
    // and without constants that no counted node uses.
    long count = 0;
    std::vector<DdNode*> usedConsts;
    for (int l = 0; l < dd->size; ++l) {
        const Subtable& st = dd->sub[l];
        for (unsigned i = 0; i < st.nslots; ++i)
            for (DdNode* n = st.head(i); n; n = n->next) {
                if (n->ref == 0) continue;
                if (isProjection(dd, n) && n->ref == 1) continue;
                ++count;
                for (DdNode* c : {n->type.kids.T, reg(n->type.kids.E)})
                    if (c->index == kConstIndex &&
                        std::find(usedConsts.begin(), usedConsts.end(), c) == usedConsts.end())
                        usedConsts.push_back(c);
            }
    }
    return count + (long)usedConsts.size();
}

API long Cudd_zddReadNodeCount(DdManager* dd) {
    if (!dd) return 0;
    long count = 0;
    for (int l = 0; l < dd->sizeZ; ++l) {
        const Subtable& st = dd->subZ[l];
        for (unsigned i = 0; i < st.nslots; ++i)
            for (DdNode* n = st.head(i); n; n = n->next)
                if (n->ref != 0) ++count;
    }
    return count;
}

API long Cudd_ReadPeakNodeCount(DdManager* dd) { return dd ? (long)dd->peakKeys : 0; }
API Cudd_ErrorType Cudd_ReadErrorCode(DdManager* dd) { return dd ? dd->errorCode : CUDD_INVALID_ARG; }
API void Cudd_ClearErrorCode(DdManager* dd) {
    if (dd) dd->errorCode = CUDD_NO_ERROR;
}

API long Cudd_ReadMemoryInUse(DdManager* dd) { return dd ? (long)dd->memUsed : 0; }
API long Cudd_ReadMaxMemory(DdManager* dd) { return dd ? (long)dd->maxMemory : 0; }
API void Cudd_SetMaxMemory(DdManager* dd, long maxMemory) {
    if (dd) dd->maxMemory = (size_t)(unsigned long)maxMemory;
}

API unsigned int Cudd_ReadSlots(DdManager* dd) {
    if (!dd) return 0;
    size_t s = dd->consts.nslots;
    for (int l = 0; l < dd->size; ++l) s += dd->sub[l].nslots;
    return (unsigned)s;
}
API unsigned int Cudd_ReadKeys(DdManager* dd) { return dd ? (unsigned)dd->keys : 0; }
API unsigned int Cudd_ReadDead(DdManager* dd) {
    if (!dd) return 0;
    unsigned dead = 0;
    auto scan = [&](const Subtable& st) {
        for (unsigned i = 0; i < st.nslots; ++i)
            for (DdNode* n = st.head(i); n; n = n->next)
                if (n->ref == 0) ++dead;
    };
    for (int l = 0; l < dd->size; ++l) scan(dd->sub[l]);
    scan(dd->consts);
    return dead;
}
API unsigned int Cudd_ReadCacheSlots(DdManager* dd) { return dd ? dd->cacheSlots : 0; }
API double Cudd_ReadCacheLookUps(DdManager* dd) { return dd ? (double)dd->cacheLookups : 0.0; }
API double Cudd_ReadCacheHits(DdManager* dd) { return dd ? (double)dd->cacheHits : 0.0; }
API unsigned int Cudd_ReadMinHit(DdManager* dd) { return dd ? dd->minHit : 0; }
API void Cudd_SetMinHit(DdManager* dd, unsigned int hr) {
    if (dd) dd->minHit = hr;
}
API unsigned int Cudd_ReadMaxCacheHard(DdManager* dd) { return dd ? dd->maxCacheHard : 0; }
API void Cudd_SetMaxCacheHard(DdManager* dd, unsigned int mc) {
    if (dd) dd->maxCacheHard = mc;
}
API int Cudd_ReadGarbageCollections(DdManager* dd) { return dd ? dd->gcCount : 0; }
API long Cudd_ReadGarbageCollectionTime(DdManager* dd) { return dd ? dd->gcTimeMs : 0; }
API int Cudd_GarbageCollectionEnabled(DdManager* dd) { return dd && dd->gcEnabled ? 1 : 0; }
API void Cudd_EnableGarbageCollection(DdManager* dd) {
    if (dd) dd->gcEnabled = true;
}
API void Cudd_DisableGarbageCollection(DdManager* dd) {
    if (dd) dd->gcEnabled = false;
}

static bool validHook(Cudd_HookType where) { return (int)where >= 0 && (int)where < 4; }

API int Cudd_AddHook(DdManager* dd, DD_HFP f, Cudd_HookType where) {
    if (!dd || !f || !validHook(where)) return 0;
    auto& list = dd->hooks[where];
    if (std::find(list.begin(), list.end(), f) != list.end()) return 2;
    list.push_back(f);
    return 1;
}

API int Cudd_RemoveHook(DdManager* dd, DD_HFP f, Cudd_HookType where) {
    if (!dd || !validHook(where)) return 0;
    auto& list = dd->hooks[where];
    auto it = std::find(list.begin(), list.end(), f);
    if (it == list.end()) return 0;
    list.erase(it);
    return 1;
}

API int Cudd_IsInHook(DdManager* dd, DD_HFP f, Cudd_HookType where) {
    if (!dd || !validHook(where)) return 0;
    auto& list = dd->hooks[where];
    return std::find(list.begin(), list.end(), f) != list.end() ? 1 : 0;
}

API FILE* Cudd_ReadStdout(DdManager* dd) { return dd ? dd->out : nullptr; }
API void Cudd_SetStdout(DdManager* dd, FILE* fp) {
    if (dd) dd->out = fp;
}
API FILE* Cudd_ReadStderr(DdManager* dd) { return dd ? dd->err : nullptr; }
API void Cudd_SetStderr(DdManager* dd, FILE* fp) {
    if (dd) dd->err = fp;
}

// -------------------------------------------------------------- references

API void Cudd_Ref(DdNode* n) {
    if (n) refNode(n);
}

API void Cudd_Deref(DdNode* node) {
    if (node) derefNode(node);
}

API void Cudd_RecursiveDeref(DdManager* table, DdNode* n) {
    if (table && n) derefNode(n);
}

API void Cudd_IterDerefBdd(DdManager* table, DdNode* n) {
    if (table && n) derefNode(n);
}

API void Cudd_DelayedDerefBdd(DdManager* table, DdNode* n) {
    // Nodes are reclaimed only by the next collection in any case.
    if (table && n) derefNode(n);
}

API void Cudd_RecursiveDerefZdd(DdManager* table, DdNode* n) {
    if (table && n) derefNode(n);
}

API int Cudd_CheckZeroRef(DdManager* manager) {
    DdManager* dd = manager;
    if (!dd) return 0;
    // Counts the manager holds on its own nodes: constants, projection
    // functions, the constant-one ZDD chain, plus what referenced parents add.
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
    // Special nodes are looked up through a small open-addressing index.
    size_t special = (size_t)dd->size + (size_t)dd->sizeZ + own.size();
    size_t cap = 64;
    while (cap < special * 2) cap *= 2;
    std::vector<DdNode*> keys(cap, nullptr);
    std::vector<long> expect(cap, 0);
    auto slot = [&](DdNode* n) {
        size_t i = ptrHash(n) & (cap - 1);
        while (keys[i] && keys[i] != n) i = (i + 1) & (cap - 1);
        return i;
    };
    for (auto& p : own) {
        size_t i = slot(p.first);
        keys[i] = p.first;
        expect[i] += p.second;
    }
    for (int i = 0; i < dd->size; ++i) {
        size_t s = slot(dd->vars[i]);
        keys[s] = dd->vars[i];
        expect[s] += 1;
    }
    for (int l = 0; l < dd->sizeZ; ++l) {
        size_t s = slot(dd->univ[l]);
        keys[s] = dd->univ[l];
        expect[s] += 1;
    }
    auto isSpecial = [&](DdNode* n, size_t& s) {
        s = slot(n);
        return keys[s] == n;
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
        size_t s;
        if (isSpecial(n->type.kids.T, s)) ++expect[s];
        if (isSpecial(reg(n->type.kids.E), s)) ++expect[s];
    });
    int count = 0;
    forAll([&](DdNode* n) {
        if (n->ref == 0) return;
        size_t s;
        if (isSpecial(n, s)) {
            if (n->ref == kMaxRef ? expect[s] < (long)kMaxRef : n->ref > expect[s]) ++count;
        } else {
            ++count;
        }
    });
    return count;
}

API unsigned int Cudd_NodeReadIndex(DdNode* node) { return node ? reg(node)->index : kConstIndex; }

API int Cudd_IsNonConstant(DdNode* f) {
    // True for internal nodes (and, once operations return it, for the
    // non-constant marker).
    return f && !isConst(f) ? 1 : 0;
}
