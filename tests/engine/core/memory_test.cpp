// Garbage collection under memory pressure and failure at the memory limit.
#include "truth_table.hpp"

#include <algorithm>
#include <cmath>

namespace {

using tt::Table;

// A manager whose memory target forces collections inside operations.
class Pressure : public tt::Fixture {
  protected:
    void SetUp() override {
        n = 12;
        dd = Cudd_Init((unsigned)n, 0, CUDD_UNIQUE_SLOTS, 4096, 3u << 20);
        ASSERT_NE(dd, nullptr);
    }
};

TEST_F(Pressure, KeptResultsSurviveCollections) {
    struct Kept {
        DdNode* f;
        Table t;
    };
    std::vector<Kept> kept;
    DdNode* acc = one();
    Cudd_Ref(acc);
    for (int round = 0; round < 120; ++round) {
        // Build, combine, and drop most of it again.
        Table ta = randomTable(0.5), tb = randomTable(0.3), tc = randomTable(0.7);
        DdNode* a = build(ta, n - 1, 0);
        Cudd_Ref(a);
        DdNode* b = build(tb, n - 1, 0);
        Cudd_Ref(b);
        DdNode* c = build(tc, n - 1, 0);
        Cudd_Ref(c);
        DdNode* x = Cudd_bddXor(dd, a, b);
        ASSERT_NE(x, nullptr) << "error " << Cudd_ReadErrorCode(dd);
        Cudd_Ref(x);
        DdNode* y = Cudd_bddIte(dd, x, c, Cudd_Not(b));
        ASSERT_NE(y, nullptr);
        Cudd_Ref(y);
        Table tx = ta ^ tb;
        if (round % 10 == 0) kept.push_back({y, (tx & tc) | (~tx & ~tb)});
        else Cudd_RecursiveDeref(dd, y);
        ASSERT_TRUE(table(x) == tx);
        Cudd_RecursiveDeref(dd, a);
        Cudd_RecursiveDeref(dd, b);
        Cudd_RecursiveDeref(dd, c);
        Cudd_RecursiveDeref(dd, x);
    }
    Cudd_RecursiveDeref(dd, acc);
    EXPECT_GT(Cudd_ReadGarbageCollections(dd), 0) << "the memory target did not force a collection";
    EXPECT_LE(Cudd_ReadMemoryInUse(dd), Cudd_ReadMaxMemory(dd));
    for (const Kept& k : kept) EXPECT_TRUE(table(k.f) == (k.t & mask())) << "a kept result changed";
    for (const Kept& k : kept) Cudd_RecursiveDeref(dd, k.f);
}

TEST_F(Pressure, UnreferencedOperandsOfOneCallStayIntact) {
    // Operands that the caller has not referenced are still protected for
    // the duration of the call that receives them.
    for (int round = 0; round < 40; ++round) {
        Table ta = randomTable(0.5), tb = randomTable(0.5);
        DdNode* a = build(ta, n - 1, 0);
        Cudd_Ref(a);
        DdNode* b = build(tb, n - 1, 0);
        Cudd_Deref(a);  // a is now unreferenced but alive until a collection
        DdNode* r = Cudd_bddAnd(dd, a, b);
        ASSERT_NE(r, nullptr);
        Cudd_Ref(r);
        EXPECT_TRUE(table(r) == (ta & tb));
        Cudd_RecursiveDeref(dd, r);
    }
}

using tt::hardFunction;

TEST(MemoryLimit, OperationsFailCleanlyAtTheLimit) {
    DdManager* dd = Cudd_Init(40, 0, CUDD_UNIQUE_SLOTS, 4096, 2u << 20);
    ASSERT_NE(dd, nullptr);
    DdNode* f = hardFunction(dd, 20);  // about a million nodes: far beyond 2 MB
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_MAX_MEM_EXCEEDED);
    EXPECT_LE(Cudd_ReadMemoryInUse(dd), Cudd_ReadMaxMemory(dd));
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0) << "a failed operation left references behind";

    // The manager remains usable.
    Cudd_ClearErrorCode(dd);
    DdNode* g = hardFunction(dd, 8);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Cudd_CountMinterm(dd, g, 16), 65536.0 - 6561.0);  // 3^8 assignments make no pair true
    Cudd_RecursiveDeref(dd, g);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
    Cudd_Quit(dd);
}

TEST(MemoryLimit, RaisingTheLimitLetsTheOperationSucceed) {
    DdManager* dd = Cudd_Init(40, 0, CUDD_UNIQUE_SLOTS, 4096, 1u << 20);
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(hardFunction(dd, 14), nullptr);
    Cudd_SetMaxMemory(dd, 64L << 20);
    DdNode* f = hardFunction(dd, 14);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Cudd_CountMinterm(dd, f, 28), 268435456.0 - 4782969.0);
    Cudd_RecursiveDeref(dd, f);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
    Cudd_Quit(dd);
}

TEST(MemoryLimit, NoCollectionWhenDisabled) {
    DdManager* dd = Cudd_Init(30, 0, CUDD_UNIQUE_SLOTS, 4096, 0);
    Cudd_DisableGarbageCollection(dd);
    EXPECT_EQ(Cudd_GarbageCollectionEnabled(dd), 0);
    for (int i = 0; i < 20; ++i) {
        DdNode* f = hardFunction(dd, 12);
        ASSERT_NE(f, nullptr);
        Cudd_RecursiveDeref(dd, f);
    }
    EXPECT_EQ(Cudd_ReadGarbageCollections(dd), 0);
    Cudd_EnableGarbageCollection(dd);
    Cudd_Quit(dd);
}

}  // namespace

namespace {

// ZDD nodes live in a pool of their own; collections must keep the live ones
// and the constant-one chain intact.
TEST(MemoryLimit, ZddNodesSurviveCollections) {
    DdManager* dd = Cudd_Init(24, 6, CUDD_UNIQUE_SLOTS, 4096, 2u << 20);
    ASSERT_NE(dd, nullptr);
    DdNode* kept[6];
    for (int i = 0; i < 6; ++i) {
        kept[i] = Cudd_zddIthVar(dd, i);
        ASSERT_NE(kept[i], nullptr);
        Cudd_Ref(kept[i]);
    }
    for (int round = 0; round < 40; ++round) {
        // Unreferenced ZDD garbage next to BDD garbage.
        for (int i = 0; i < 6; ++i) ASSERT_NE(Cudd_zddIthVar(dd, (i + round) % 6), nullptr);
        DdNode* f = hardFunction(dd, 11);
        ASSERT_NE(f, nullptr);
        Cudd_RecursiveDeref(dd, f);
    }
    EXPECT_GT(Cudd_ReadGarbageCollections(dd), 0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Cudd_zddIthVar(dd, i), kept[i]) << "a referenced ZDD node was reclaimed";
        DdNode* u = Cudd_ReadZddOne(dd, i);
        EXPECT_EQ(u->type.kids.T, Cudd_ReadZddOne(dd, i + 1));
        EXPECT_EQ(u->type.kids.E, Cudd_ReadZddOne(dd, i + 1));
        Cudd_RecursiveDerefZdd(dd, kept[i]);
    }
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
    Cudd_Quit(dd);
}

}  // namespace

namespace {

// Subtables far larger than their nodes need are made smaller when a
// collection rebuilds them: every node must still be found, and reordering
// must work on the smaller tables.
class Shrinking : public tt::Fixture {
  protected:
    void SetUp() override {
        n = 12;
        dd = Cudd_Init(32, 0, CUDD_UNIQUE_SLOTS, 4096, 0);
        ASSERT_NE(dd, nullptr);
    }
};

// The most slots one collection gave back (the hooks run just before and
// just after each collection).
unsigned slotsBeforeGc = 0, mostSlotsFreed = 0;
int beforeGc(DdManager* dd, char*, void*) {
    slotsBeforeGc = Cudd_ReadSlots(dd);
    return 1;
}
int afterGc(DdManager* dd, char*, void*) {
    unsigned now = Cudd_ReadSlots(dd);
    if (now < slotsBeforeGc) mostSlotsFreed = std::max(mostSlotsFreed, slotsBeforeGc - now);
    return 1;
}

TEST_F(Shrinking, SparseSubtablesShrinkAndStillFindEveryNode) {
    Table t = randomTable(0.5);
    DdNode* f = fromTable(t);
    const int k = 14;  // the big function: tens of thousands of nodes over 2k variables
    const double bigCount = std::ldexp(1.0, 2 * k) - std::pow(3.0, k);
    unsigned slotsBase = Cudd_ReadSlots(dd);
    DdNode* big = tt::hardFunction(dd, k);
    ASSERT_NE(big, nullptr);
    unsigned bigSlots = Cudd_ReadSlots(dd) - slotsBase;
    Cudd_RecursiveDeref(dd, big);
    ASSERT_EQ(Cudd_AddHook(dd, beforeGc, CUDD_PRE_GC_HOOK), 1);
    ASSERT_EQ(Cudd_AddHook(dd, afterGc, CUDD_POST_GC_HOOK), 1);
    mostSlotsFreed = 0;
    // Other work until a collection has reclaimed the big function and the
    // next one has rebuilt the tables it emptied.
    int gcs = Cudd_ReadGarbageCollections(dd);
    for (int round = 0; round < 4000 && Cudd_ReadGarbageCollections(dd) < gcs + 2; ++round) {
        DdNode* g = build(randomTable(0.5), n - 1, 0);
        ASSERT_NE(g, nullptr);
        Cudd_Ref(g);
        Cudd_RecursiveDeref(dd, g);
    }
    ASSERT_GE(Cudd_ReadGarbageCollections(dd), gcs + 2);
    // The levels only the big function used went back to about their first size.
    EXPECT_GE(mostSlotsFreed, bigSlots / 2) << bigSlots;
    EXPECT_EQ(Cudd_DebugCheck(dd), 0);
    DdNode* again = build(t, n - 1, 0);
    EXPECT_EQ(again, f);  // found, not made twice
    EXPECT_TRUE(table(f) == t);
    // The big function made anew twice is one node; the tables grow again.
    DdNode* b1 = tt::hardFunction(dd, k);
    DdNode* b2 = tt::hardFunction(dd, k);
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1, b2);
    EXPECT_EQ(Cudd_CountMinterm(dd, b1, 2 * k), bigCount);
    Cudd_RecursiveDeref(dd, b2);
    EXPECT_EQ(Cudd_DebugCheck(dd), 0);
    // A reordering after the shrinking collection.
    EXPECT_EQ(Cudd_ReduceHeap(dd, CUDD_REORDER_SIFT, 0), 1);
    EXPECT_EQ(Cudd_DebugCheck(dd), 0);
    EXPECT_TRUE(table(f) == t);
    EXPECT_EQ(Cudd_CountMinterm(dd, b1, 2 * k), bigCount);
    EXPECT_EQ(build(t, n - 1, 0), f);
    Cudd_RecursiveDeref(dd, b1);
}

}  // namespace
