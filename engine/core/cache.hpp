// Computed table: a direct-mapped cache of operation results (key layout in
// cache_ops.hpp). An entry may name nodes that are dead but not yet
// reclaimed; a collection drops every entry that names a reclaimed node, so a
// hit always returns a node that exists. The table grows (doubling) with the
// pool and while its hit rate is at least minHit percent, never past
// maxCacheHard slots.
#pragma once

#include "manager.hpp"
#include "stack.hpp"

namespace zarn {

bool cacheAllocate(DdManager* dd, unsigned slots);
void cacheRelease(DdManager* dd);
void cacheGrowCheck(DdManager* dd);
// The table keeps at least one slot per kCacheNodesPerSlot pool nodes as the
// pool grows, and grows past that only while its hit rate is good. Larger
// tables were measured slower: their random reads miss more than they save,
// except where operations keep asking again for results the table evicted.
// One slot in kVictimSample remembers a tag of the key it last evicted; when
// at least kRebuildPercent of the lookups (judged over kJudgeWindows times as
// many lookups as the table has slots, or when the pool grows) miss on that
// key, the table grows up to one slot per kCacheNodesPerSlotRebuilt nodes,
// or per kCacheNodesPerSlotRebuiltLarge nodes once the pool holds
// kCacheLargePool nodes: there each recomputation rebuilds more (life 5x5:
// 18% fewer instructions, 12% fewer cache misses), while on small managers
// the table's memory weighs more.
constexpr size_t kCacheNodesPerSlot = 32;
constexpr size_t kCacheNodesPerSlotRebuilt = 8;
constexpr size_t kCacheNodesPerSlotRebuiltLarge = 4;
constexpr size_t kCacheLargePool = size_t(1) << 17;
inline size_t rebuiltNodesPerSlot(size_t capacity) {
    return capacity >= kCacheLargePool ? kCacheNodesPerSlotRebuiltLarge : kCacheNodesPerSlotRebuilt;
}
constexpr unsigned kVictimSample = 16;
constexpr uint64_t kRebuildPercent = 12;
constexpr uint64_t kJudgeWindows = 4;
// Grows the table to follow the pool (after the pool grew).
void cacheFollowPool(DdManager* dd);
void cacheClear(DdManager* dd);
unsigned cacheSoftLimit(const DdManager* dd);      // the size growth may reach now
size_t cacheEntriesInUse(const DdManager* dd);    // slots holding an entry

// The key's hash before the table's shift picks the slot: steps that look a
// key up and, on a miss, insert it later compute it once (the table may be
// resized in between, so the slot is taken again from the hash).
ZARN_INLINE uint64_t cacheMix(DdNode* f, DdNode* g, uptr h) {
    // Node addresses share their top bits: g turned by half a word and f
    // overlap only where one of them hardly varies. One product of that
    // (its top bits make the slot) and one of h, which folds to a constant
    // for the two-operand operations.
    uint64_t fg = (uint64_t)(uptr)f ^ (((uint64_t)(uptr)g << 32) | ((uint64_t)(uptr)g >> 32));
    return fg * 0x9E3779B97F4A7C15ull + (uint64_t)h * 0x165667B19E3779F9ull;
}
ZARN_INLINE size_t cacheSlot(const DdManager* dd, uint64_t mix) { return (size_t)(mix >> dd->cacheShift); }
ZARN_INLINE size_t cacheHash(const DdManager* dd, DdNode* f, DdNode* g, uptr h) {
    return cacheSlot(dd, cacheMix(f, g, h));
}
// The tag a sampled slot keeps of a key it evicted (never 0, the empty tag).
ZARN_INLINE uint32_t victimTag(DdNode* f, DdNode* g, uptr h) {
    uint64_t x = (uint64_t)(uptr)f * 0xD6E8FEB86659FD93ull + (uint64_t)(uptr)g * 0x9E3779B97F4A7C15ull +
                 (uint64_t)h * 0xC2B2AE3D27D4EB4Full;
    return (uint32_t)(x >> 32) | 1u;
}
// Looks up the key of hash mix, counted as a lookup (and a hit): true with
// its entry's result in r when the table holds the key.
ZARN_INLINE bool cacheProbe(DdManager* dd, uint64_t mix, DdNode* f, DdNode* g, uptr h, DdNode*& r) {
    CacheEntry& e = dd->cache[cacheSlot(dd, mix)];
    ++dd->cacheLookups;
    if (e.f == f && e.g == g && e.h == h) {
        ++dd->cacheHits;
        r = e.res;
        return true;
    }
    return false;
}
ZARN_INLINE DdNode* cacheLookup(DdManager* dd, DdNode* f, DdNode* g, uptr h) {
    DdNode* r;
    if (cacheProbe(dd, cacheMix(f, g, h), f, g, h, r) && r) return r;
    checkStack(dd);  // a miss: the caller is about to descend
    return nullptr;
}
// A sampled slot's insert (which follows the key's missed lookup): counts a
// re-request when the key is the one the slot last evicted, and notes the
// key it evicts now.
[[gnu::noinline]] void cacheSampleInsert(DdManager* dd, size_t i, DdNode* f, DdNode* g, uptr h);
// Inserts the key of hash mix.
ZARN_INLINE void cacheStore(DdManager* dd, uint64_t mix, DdNode* f, DdNode* g, uptr h, DdNode* r) {
    size_t i = cacheSlot(dd, mix);
    if (i % kVictimSample == 0) [[unlikely]] cacheSampleInsert(dd, i, f, g, h);
    CacheEntry& e = dd->cache[i];
    e.f = f;
    e.g = g;
    e.h = h;
    e.res = r;
    if (dd->cacheLookups > dd->cacheCheckAt) [[unlikely]] cacheGrowCheck(dd);
}
ZARN_INLINE void cacheInsert(DdManager* dd, DdNode* f, DdNode* g, uptr h, DdNode* r) {
    cacheStore(dd, cacheMix(f, g, h), f, g, h, r);
}

// A key no other call shares, for operations that memoise per call.
inline uptr freshOpaqueKey(DdManager* dd) { return opaqueKey(++dd->opaqueCalls); }

}  // namespace zarn
