// ZDD variables: growing their number is all or nothing, and the chain of
// constant-one families stays whole whatever the outcome.
#include <gtest/gtest.h>

#include "cudd.h"

#include <climits>
#include <functional>

namespace {

// The tables' nodes, BDD and ZDD, as the live-node limit counts them.
unsigned tableNodes(DdManager* dd) { return Cudd_ReadKeys(dd) + (unsigned)Cudd_zddReadNodeCount(dd) - 2; }

// Every constant-one family of the chain is the family of all subsets of the
// variables at its level and below.
void expectWholeChain(DdManager* dd) {
    int n = Cudd_ReadZddSize(dd);
    for (int l = 0; l < n; ++l) {
        DdNode* u = Cudd_ReadZddOne(dd, l);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(Cudd_zddCount(dd, u), 1 << (n - l)) << "level " << l << " of " << n;
    }
    EXPECT_EQ(Cudd_DebugCheck(dd), 0);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
}

struct Growth {
    const char* name;
    int wanted;  // ZDD variables after a success
    std::function<bool(DdManager*)> grow;
};

const Growth kGrowths[] = {
    {"zddIthVar", 7, [](DdManager* dd) { return Cudd_zddIthVar(dd, 6) != nullptr; }},
    {"zddVarsFromBddVars", 8, [](DdManager* dd) { return Cudd_zddVarsFromBddVars(dd, 2) == 1; }},
};

TEST(ZddVariables, GrowthRefusedByTheLiveNodeLimitLeavesTheManagerAsItWas) {
    for (const Growth& g : kGrowths) {
        // Room for none, then for a part of the new chain: the rebuild fails
        // at its first node or half-way.
        for (unsigned room : {0u, 3u}) {
            SCOPED_TRACE(std::string(g.name) + " with room for " + std::to_string(room));
            DdManager* dd = Cudd_Init(4, 2, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0);
            ASSERT_NE(dd, nullptr);
            long zddNodes = Cudd_zddReadNodeCount(dd);
            Cudd_SetMaxLive(dd, tableNodes(dd) + room);
            EXPECT_FALSE(g.grow(dd));
            EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_TOO_MANY_NODES);
            EXPECT_EQ(Cudd_ReadZddSize(dd), 2);
            EXPECT_EQ(Cudd_zddReadNodeCount(dd), zddNodes);
            expectWholeChain(dd);

            // Once the limit allows it, the same growth succeeds and a
            // reordering over the new variables works on a whole chain.
            Cudd_SetMaxLive(dd, UINT_MAX);
            Cudd_ClearErrorCode(dd);
            EXPECT_TRUE(g.grow(dd));
            EXPECT_EQ(Cudd_ReadZddSize(dd), g.wanted);
            expectWholeChain(dd);
            EXPECT_EQ(Cudd_zddReduceHeap(dd, CUDD_REORDER_SIFT, 0), 1);
            expectWholeChain(dd);
            Cudd_Quit(dd);
        }
    }
}

TEST(ZddVariables, ConversionAfterARefusedGrowthSeesTheOldVariables) {
    DdManager* dd = Cudd_Init(3, 0, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0);
    ASSERT_NE(dd, nullptr);
    ASSERT_NE(Cudd_zddIthVar(dd, 1), nullptr);
    Cudd_SetMaxLive(dd, tableNodes(dd));
    EXPECT_EQ(Cudd_zddIthVar(dd, 5), nullptr);
    Cudd_SetMaxLive(dd, UINT_MAX);
    // The family of all subsets of the two variables becomes the BDD one.
    DdNode* u = Cudd_ReadZddOne(dd, 0);
    Cudd_Ref(u);
    DdNode* b = Cudd_zddPortToBdd(dd, u);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b, Cudd_ReadOne(dd));
    Cudd_RecursiveDerefZdd(dd, u);
    EXPECT_EQ(Cudd_DebugCheck(dd), 0);
    Cudd_Quit(dd);
}

}  // namespace
