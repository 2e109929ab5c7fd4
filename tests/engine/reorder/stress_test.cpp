// Reordering mixed with everything that changes the tables under it: random
// sequences of node creation and release, every BDD and ZDD reordering
// method, shuffles, new variables (BDD and ZDD), group trees, realignment,
// bound variables, automatic reordering, a small live-node limit and a small
// memory target. After every step the tables are consistent and every kept
// BDD and ZDD still has the function or family it had.
#include "truth_table.hpp"

#include <numeric>

namespace {

constexpr int kVars = 10;  // BDD and ZDD variables at most
constexpr unsigned kSets = 1u << kVars;
using Bits = std::bitset<kSets>;

bool evalBdd(DdNode* f, unsigned a) { return tt::eval(f, a); }

// Membership of the set a (bit i: ZDD variable i) in the family f.
bool inZdd(DdManager* dd, DdNode* f, unsigned a) {
    const int size = Cudd_ReadZddSize(dd);
    if (a >> size) return false;
    int lev = 0;
    for (;;) {
        bool leaf = Cudd_IsConstant(f);
        int fl = leaf ? size : Cudd_ReadPermZdd(dd, (int)f->index);
        for (int l = lev; l < fl; ++l)
            if ((a >> Cudd_ReadInvPermZdd(dd, l)) & 1u) return false;
        if (leaf) return f == Cudd_ReadOne(dd);
        f = ((a >> f->index) & 1u) ? f->type.kids.T : f->type.kids.E;
        lev = fl + 1;
    }
}

const Cudd_ReorderingType kAll[] = {
    CUDD_REORDER_SAME, CUDD_REORDER_NONE, CUDD_REORDER_RANDOM, CUDD_REORDER_RANDOM_PIVOT,
    CUDD_REORDER_SIFT, CUDD_REORDER_SIFT_CONVERGE, CUDD_REORDER_SYMM_SIFT, CUDD_REORDER_SYMM_SIFT_CONV,
    CUDD_REORDER_WINDOW2, CUDD_REORDER_WINDOW3, CUDD_REORDER_WINDOW4, CUDD_REORDER_WINDOW2_CONV,
    CUDD_REORDER_WINDOW3_CONV, CUDD_REORDER_WINDOW4_CONV, CUDD_REORDER_GROUP_SIFT, CUDD_REORDER_GROUP_SIFT_CONV,
    CUDD_REORDER_ANNEALING, CUDD_REORDER_GENETIC, CUDD_REORDER_LINEAR, CUDD_REORDER_LINEAR_CONVERGE,
    CUDD_REORDER_LAZY_SIFT, CUDD_REORDER_EXACT,
};

bool linear(Cudd_ReorderingType m) { return m == CUDD_REORDER_LINEAR || m == CUDD_REORDER_LINEAR_CONVERGE; }

class Stress : public ::testing::TestWithParam<int> {
  protected:
    DdManager* dd = nullptr;
    std::mt19937_64 rng;
    struct Kept {
        DdNode* f;
        Bits t;
    };
    std::vector<Kept> bdds, zdds;

    void TearDown() override {
        if (!dd) return;
        for (Kept& k : bdds) Cudd_RecursiveDeref(dd, k.f);
        for (Kept& k : zdds) Cudd_RecursiveDerefZdd(dd, k.f);
        EXPECT_EQ(Cudd_CheckZeroRef(dd), 0) << "nodes still referenced after everything was released";
        Cudd_Quit(dd);
    }

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng); }

    Bits bddTable(DdNode* f) {
        Bits t;
        for (unsigned a = 0; a < kSets; ++a) t[a] = evalBdd(f, a);
        return t;
    }
    Bits zddTable(DdNode* f) {
        Bits t;
        for (unsigned a = 0; a < kSets; ++a) t[a] = inZdd(dd, f, a);
        return t;
    }
    // A failed call leaves the error code of a limit (or of a refused argument).
    void expectLimit(const char* what) {
        Cudd_ErrorType e = Cudd_ReadErrorCode(dd);
        EXPECT_TRUE(e == CUDD_TOO_MANY_NODES || e == CUDD_MEMORY_OUT || e == CUDD_MAX_MEM_EXCEEDED ||
                    e == CUDD_INVALID_ARG)
            << what << ": error " << e;
        Cudd_ClearErrorCode(dd);
    }
    void keepBdd(DdNode* f, const Bits& want, const char* what) {
        if (!f) return expectLimit(what);
        ASSERT_TRUE(bddTable(f) == want) << what << ": wrong function";
        Cudd_Ref(f);
        bdds.push_back({f, want});
    }
    void keepZdd(DdNode* f, const Bits& want, const char* what) {
        if (!f) return expectLimit(what);
        ASSERT_TRUE(zddTable(f) == want) << what << ": wrong family";
        Cudd_Ref(f);
        zdds.push_back({f, want});
    }
    DdNode* someBdd() {
        int size = Cudd_ReadSize(dd);
        if (bdds.empty() || chance(0.3)) return Cudd_bddIthVar(dd, pick(size));
        return bdds[(size_t)pick((int)bdds.size())].f;
    }
    void snapshot() {
        for (Kept& k : bdds) k.t = bddTable(k.f);
    }
    void check(const char* what) {
        ASSERT_EQ(Cudd_DebugCheck(dd), 0) << what;
        ASSERT_EQ(Cudd_CheckKeys(dd), 0) << what;
        for (int i = 0; i < Cudd_ReadSize(dd); ++i) ASSERT_EQ(Cudd_ReadInvPerm(dd, Cudd_ReadPerm(dd, i)), i) << what;
        for (int i = 0; i < Cudd_ReadZddSize(dd); ++i)
            ASSERT_EQ(Cudd_ReadInvPermZdd(dd, Cudd_ReadPermZdd(dd, i)), i) << what;
        for (const Kept& k : bdds) ASSERT_TRUE(bddTable(k.f) == k.t) << what << ": a kept function changed";
        for (const Kept& k : zdds) ASSERT_TRUE(zddTable(k.f) == k.t) << what << ": a kept family changed";
    }

    void step(int action) {
        const int size = Cudd_ReadSize(dd);
        switch (action) {
            case 0: case 1: case 2: {  // combine two functions
                DdNode* f = someBdd();
                DdNode* g = someBdd();
                Bits tf = bddTable(f), tg = bddTable(g);
                switch (pick(3)) {
                    case 0: return keepBdd(Cudd_bddAnd(dd, f, g), tf & tg, "and");
                    case 1: return keepBdd(Cudd_bddXor(dd, f, g), tf ^ tg, "xor");
                    default: return keepBdd(Cudd_bddOr(dd, Cudd_Not(f), g), ~tf | tg, "or");
                }
            }
            case 3: {  // release some
                for (int i = 0; i < 2 && !bdds.empty(); ++i) {
                    size_t k = (size_t)pick((int)bdds.size());
                    Cudd_RecursiveDeref(dd, bdds[k].f);
                    bdds.erase(bdds.begin() + (long)k);
                }
                if (!zdds.empty() && chance(0.5)) {
                    size_t k = (size_t)pick((int)zdds.size());
                    Cudd_RecursiveDerefZdd(dd, zdds[k].f);
                    zdds.erase(zdds.begin() + (long)k);
                }
                return;
            }
            case 4: case 5: {  // reorder the BDDs
                Cudd_ReorderingType m = kAll[(size_t)pick((int)std::size(kAll))];
                if (Cudd_ReduceHeap(dd, m, pick(3) == 0 ? 50 : 0) == 0) expectLimit("Cudd_ReduceHeap");
                if (linear(m) || (m == CUDD_REORDER_SAME && linear(autoMethod))) snapshot();
                return;
            }
            case 6: {  // a shuffle
                std::vector<int> p((size_t)size);
                std::iota(p.begin(), p.end(), 0);
                std::shuffle(p.begin(), p.end(), rng);
                if (Cudd_ShuffleHeap(dd, p.data()) == 0) expectLimit("Cudd_ShuffleHeap");
                return;
            }
            case 7: {  // a new variable
                if (size >= kVars) return;
                DdNode* v = chance(0.5) ? Cudd_bddNewVarAtLevel(dd, pick(size + 1)) : Cudd_bddNewVar(dd);
                if (!v) expectLimit("new variable");
                return;
            }
            case 8: {  // ZDD variables and families
                int i = pick(kVars);
                if (chance(0.2)) {
                    int mult = 1 + pick(2);
                    if (size * mult <= kVars && Cudd_zddVarsFromBddVars(dd, mult) == 0) expectLimit("zddVarsFromBddVars");
                    return;
                }
                DdNode* z = Cudd_zddIthVar(dd, i);
                if (!z) return expectLimit("zddIthVar");
                keepZdd(z, zddTable(z), "zddIthVar");
                return;
            }
            case 9: {
                if (zdds.size() < 2) return;
                const Kept& p = zdds[(size_t)pick((int)zdds.size())];
                const Kept& q = zdds[(size_t)pick((int)zdds.size())];
                Bits tp = p.t, tq = q.t;
                if (chance(0.5)) return keepZdd(Cudd_zddUnion(dd, p.f, q.f), tp | tq, "zddUnion");
                return keepZdd(Cudd_zddIntersect(dd, p.f, q.f), tp & tq, "zddIntersect");
            }
            case 10: {  // reorder the ZDDs
                Cudd_ReorderingType m = kAll[(size_t)pick((int)std::size(kAll))];
                if (Cudd_zddReduceHeap(dd, m, 0) == 0) expectLimit("Cudd_zddReduceHeap");
                return;
            }
            case 11: {
                int sz = Cudd_ReadZddSize(dd);
                std::vector<int> p((size_t)sz);
                std::iota(p.begin(), p.end(), 0);
                std::shuffle(p.begin(), p.end(), rng);
                if (Cudd_zddShuffleHeap(dd, p.data()) == 0) expectLimit("Cudd_zddShuffleHeap");
                return;
            }
            case 12: {  // groups
                if (chance(0.2)) return chance(0.5) ? Cudd_FreeTree(dd) : Cudd_FreeZddTree(dd);
                unsigned low = (unsigned)pick(kVars), len = 1 + (unsigned)pick(4);
                unsigned type = chance(0.3) ? MTR_FIXED : MTR_DEFAULT;
                MtrNode* g = chance(0.7) ? Cudd_MakeTreeNode(dd, low, len, type) : Cudd_MakeZddTreeNode(dd, low, len, type);
                if (!g) Cudd_ClearErrorCode(dd);
                return;
            }
            case 13: {  // limits and settings
                switch (pick(6)) {
                    case 0: Cudd_SetMaxLive(dd, (unsigned)(Cudd_ReadKeys(dd) + Cudd_zddReadNodeCount(dd)) + (unsigned)pick(40)); return;
                    case 1: Cudd_SetMaxLive(dd, chance(0.2) ? 0u : ~0u); return;
                    case 2: Cudd_SetMaxMemory(dd, chance(0.5) ? Cudd_ReadMemoryInUse(dd) + (long)pick(1 << 16) : 0); return;
                    case 3: Cudd_SetSiftMaxSwap(dd, chance(0.5) ? pick(20) : 2000000); return;
                    case 4: Cudd_SetMaxGrowth(dd, chance(0.5) ? 1.0 + pick(10) / 10.0 : 1.2); return;
                    default: Cudd_SetSiftMaxVar(dd, chance(0.5) ? pick(5) : 1000); return;
                }
            }
            case 14: {  // realignment, binding, automatic reordering
                switch (pick(5)) {
                    case 0: return chance(0.5) ? Cudd_zddRealignEnable(dd) : Cudd_zddRealignDisable(dd);
                    case 1: return chance(0.5) ? Cudd_bddRealignEnable(dd) : Cudd_bddRealignDisable(dd);
                    case 2: if (size) chance(0.5) ? (void)Cudd_bddBindVar(dd, pick(size)) : (void)Cudd_bddUnbindVar(dd, pick(size)); return;
                    case 3: {
                        if (!chance(0.5)) return Cudd_AutodynDisable(dd);
                        Cudd_ReorderingType m;
                        do m = kAll[(size_t)pick((int)std::size(kAll))];
                        while (linear(m) || m == CUDD_REORDER_SAME);
                        autoMethod = m;
                        return Cudd_AutodynEnable(dd, m);
                    }
                    default: return chance(0.5) ? Cudd_AutodynEnableZdd(dd, CUDD_REORDER_SIFT) : Cudd_AutodynDisableZdd(dd);
                }
            }
        }
    }
    Cudd_ReorderingType autoMethod = CUDD_REORDER_SIFT;
};

TEST_P(Stress, EverySequenceKeepsTablesAndFunctions) {
    rng.seed((uint64_t)GetParam() * 7919u + 17u);
    dd = Cudd_Init(4, 2, CUDD_UNIQUE_SLOTS, 256, 0);
    ASSERT_NE(dd, nullptr);
    for (int i = 0; i < 400; ++i) {
        int action = pick(15);
        step(action);
        if (HasFatalFailure()) FAIL() << "step " << i << " (action " << action << ")";
        std::string what = "after step " + std::to_string(i) + " (action " + std::to_string(action) + ")";
        check(what.c_str());
        if (HasFatalFailure()) return;
    }
    // Without limits everything can be released and the tables emptied.
    Cudd_SetMaxLive(dd, ~0u);
    Cudd_SetMaxMemory(dd, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Stress, ::testing::Range(0, 24));

// Making ZDD variables at the live-node limit fails and changes nothing: the
// chain of constant-one families stays whole, so the ZDD reordering and the
// BDD reordering that realigns the ZDD order after it work on.
TEST(ZddVariablesAtTheLimit, FailWithoutChangingTheOrder) {
    DdManager* dd = Cudd_Init(2, 1, CUDD_UNIQUE_SLOTS, 256, 0);
    ASSERT_NE(dd, nullptr);
    Cudd_zddRealignEnable(dd);
    Cudd_SetMaxLive(dd, 0);
    EXPECT_EQ(Cudd_zddIthVar(dd, 6), nullptr);
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_TOO_MANY_NODES);
    EXPECT_EQ(Cudd_ReadZddSize(dd), 1);
    Cudd_ClearErrorCode(dd);
    EXPECT_EQ(Cudd_zddVarsFromBddVars(dd, 2), 0);
    EXPECT_EQ(Cudd_ReadZddSize(dd), 1);
    EXPECT_EQ(Cudd_zddReduceHeap(dd, CUDD_REORDER_SIFT, 0), 1);
    Cudd_SetMaxLive(dd, ~0u);
    DdNode* z = Cudd_zddIthVar(dd, 3);
    ASSERT_NE(z, nullptr);
    Cudd_Ref(z);
    EXPECT_EQ(Cudd_ReadZddSize(dd), 4);
    EXPECT_EQ(Cudd_ReduceHeap(dd, CUDD_REORDER_SIFT, 0), 1);
    EXPECT_EQ(Cudd_DebugCheck(dd), 0);
    EXPECT_EQ(Cudd_CheckKeys(dd), 0);
    Cudd_RecursiveDerefZdd(dd, z);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
    Cudd_Quit(dd);
}

}  // namespace

namespace {

// Groups made for variables that do not exist yet take their index as their
// level; once the variables are made at other levels the groups can overlap.
// Reordering still moves only the variables there are, keeps every function
// and leaves a consistent order.
TEST(GroupTree, OverlappingGroupsOfVariablesMadeLater) {
    DdManager* dd = Cudd_Init(4, 0, CUDD_UNIQUE_SLOTS, 256, 0);
    ASSERT_NE(dd, nullptr);
    ASSERT_NE(Cudd_MakeTreeNode(dd, 6, 3, MTR_DEFAULT), nullptr);
    ASSERT_NE(Cudd_MakeTreeNode(dd, 2, 2, MTR_DEFAULT), nullptr);
    // Variable 6 made at level 1 puts its group over levels 1..3, across the
    // group of variables 2 and 3 (levels 3 and 4).
    for (int level : {4, 5, 1, 7, 8}) ASSERT_NE(Cudd_bddNewVarAtLevel(dd, level), nullptr);
    ASSERT_EQ(Cudd_ReadPerm(dd, 6), 1);
    ASSERT_EQ(Cudd_ReadPerm(dd, 2), 3);
    const int n = Cudd_ReadSize(dd);
    ASSERT_EQ(n, 9);
    DdNode* f = Cudd_ReadLogicZero(dd);
    Cudd_Ref(f);
    for (int i = 0; i + 1 < n; ++i) {
        DdNode* p = Cudd_bddAnd(dd, Cudd_bddIthVar(dd, i), Cudd_bddIthVar(dd, (i * 5 + 3) % n));
        Cudd_Ref(p);
        DdNode* g = Cudd_bddXor(dd, f, p);
        Cudd_Ref(g);
        Cudd_RecursiveDeref(dd, f);
        Cudd_RecursiveDeref(dd, p);
        f = g;
    }
    std::bitset<512> want;
    for (unsigned a = 0; a < 512; ++a) want[a] = tt::eval(f, a);
    for (Cudd_ReorderingType m : kAll) {
        if (linear(m)) continue;
        EXPECT_EQ(Cudd_ReduceHeap(dd, m, 0), 1) << m;
        ASSERT_EQ(Cudd_DebugCheck(dd), 0) << m;
        for (int i = 0; i < n; ++i) ASSERT_EQ(Cudd_ReadInvPerm(dd, Cudd_ReadPerm(dd, i)), i) << m;
        for (unsigned a = 0; a < 512; ++a) ASSERT_EQ(tt::eval(f, a), want[a]) << m;
    }
    Cudd_RecursiveDeref(dd, f);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
    Cudd_Quit(dd);
}

}  // namespace
