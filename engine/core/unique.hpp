// Unique table: one hash subtable of nodes per variable level (BDD/ADD and
// ZDD apart) and one for constants.
//
// Invariants: every live or dead node that is not free sits in exactly one
// chain, the one of its level and of nodeHash(T, E) (constants: of their
// value); a chain holds no two nodes with the same children; keys counts the
// nodes of a subtable. Slots hold a chain's first node as its 32-bit number
// within the node pool's reserved range (0: empty chain).
#pragma once

#include "node.hpp"

namespace zarn {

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

// Slots are taken from the top bits, which both products mix well.
inline size_t nodeHash(DdNode* T, DdNode* E) {
    return (size_t)((uint64_t)(uptr)T * 0x9E3779B97F4A7C15ull + (uint64_t)(uptr)E * 0xC2B2AE3D27D4EB4Full);
}

struct Pool;
bool subtableInit(DdManager* dd, Subtable& st, unsigned slots, const Pool& pool);
void subtableFree(DdManager* dd, Subtable& st);
// Rehashes the nodes of st into 2^bits slots; false (st unchanged) when
// memory refuses.
bool resizeSubtable(DdManager* dd, Subtable& st, unsigned bits);

// The node (index, T, E), found or made. Each may collect garbage (which keeps
// T, E and everything protected) and returns null with the manager's error
// code set when memory runs out.
DdNode* uniqueInter(DdManager* dd, unsigned index, DdNode* T, DdNode* E);   // T regular, T != E
DdNode* uniqueBdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E);     // reduces, normalises
DdNode* uniqueAdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E);     // reduces
DdNode* uniqueZdd(DdManager* dd, unsigned index, DdNode* T, DdNode* E);     // zero-suppresses

// Called when dd->liveRoom runs below 0 before a node is made: true when the
// live-node limit leaves room for it (after a collection keeping T and E,
// either may be null), else false with CUDD_TOO_MANY_NODES set.
bool roomForLive(DdManager* dd, DdNode* T, DdNode* E);

}  // namespace zarn
