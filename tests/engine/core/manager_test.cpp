// Manager, variables, constants and references.
#include "truth_table.hpp"

#include <cmath>

namespace {

class Manager : public tt::Fixture {};

TEST_F(Manager, ConstantsExistFromTheStart) {
    DdNode* o = Cudd_ReadOne(dd);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(Cudd_IsComplement(o));
    EXPECT_EQ(o->index, CUDD_CONST_INDEX);
    EXPECT_EQ(o->type.value, 1.0);
    EXPECT_EQ((uintptr_t)Cudd_ReadLogicZero(dd), (uintptr_t)o + 1);
    EXPECT_EQ(Cudd_NodeReadIndex(Cudd_ReadLogicZero(dd)), (unsigned)CUDD_CONST_INDEX);

    struct Case {
        DdNode* node;
        double value;
    } cases[] = {
        {Cudd_ReadZero(dd), 0.0},
        {Cudd_ReadPlusInfinity(dd), HUGE_VAL},
        {Cudd_ReadMinusInfinity(dd), -HUGE_VAL},
        {Cudd_ReadBackground(dd), 0.0},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.node, nullptr);
        EXPECT_EQ(c.node->index, CUDD_CONST_INDEX);
        EXPECT_EQ(c.node->type.value, c.value);
        EXPECT_EQ(Cudd_addConst(dd, c.value), c.node) << "constant " << c.value << " is not unique";
    }
    EXPECT_EQ(Cudd_ReadBackground(dd), Cudd_ReadZero(dd));
    EXPECT_NE(Cudd_ReadZero(dd), Cudd_ReadLogicZero(dd));
}

TEST_F(Manager, AddConstantsAreUniqueUpToEpsilon) {
    double eps = Cudd_ReadEpsilon(dd);
    ASSERT_GT(eps, 0.0);
    DdNode* half = keep(Cudd_addConst(dd, 0.5));
    struct Case {
        double value;
        bool same;
    } cases[] = {{0.5, true}, {0.5 + eps / 4, true}, {0.5 - eps / 4, true}, {0.5 + 1e3 * eps, false},
                 {-0.5, false}, {1e300, false}};
    for (const Case& c : cases) {
        DdNode* k = keep(Cudd_addConst(dd, c.value));
        EXPECT_EQ(k == half, c.same) << c.value;
    }
    EXPECT_EQ(Cudd_addConst(dd, 1.0), Cudd_ReadOne(dd));
    // After raising epsilon a nearby value finds an existing constant.
    DdNode* near = keep(Cudd_addConst(dd, 0.5 + 1e-6));
    EXPECT_NE(near, half);
    Cudd_SetEpsilon(dd, 1e-3);
    DdNode* merged = keep(Cudd_addConst(dd, 0.5 + 1e-4));
    EXPECT_NE(merged->type.value, 0.5 + 1e-4);
    EXPECT_LT(std::fabs(merged->type.value - 0.5), 1e-5);
}

TEST_F(Manager, BackgroundCanBeReplaced) {
    DdNode* k = Cudd_addConst(dd, 7.0);
    Cudd_SetBackground(dd, k);
    EXPECT_EQ(Cudd_ReadBackground(dd), k);
    Cudd_SetBackground(dd, Cudd_ReadZero(dd));
    EXPECT_EQ(Cudd_ReadBackground(dd), Cudd_ReadZero(dd));
}

TEST_F(Manager, ReplacingTheBackgroundKeepsEveryConstantAlive) {
    // The manager holds one reference on each of its constants and on a
    // background other than zero; a replaced background gives back only the
    // reference taken for it. A collection then reclaims none of them.
    DdNode* zero = Cudd_ReadZero(dd);
    DdNode* seven = keep(Cudd_addConst(dd, 7.0));
    DdNode* nine = keep(Cudd_addConst(dd, 9.0));
    int held = Cudd_CheckZeroRef(dd);  // seven and nine
    const std::vector<std::vector<DdNode*>> orders = {
        {seven}, {seven, zero}, {zero}, {seven, seven}, {seven, nine}, {seven, nine, zero}};
    for (const auto& order : orders) {
        for (DdNode* b : order) Cudd_SetBackground(dd, b);
        EXPECT_EQ(Cudd_ReadBackground(dd), order.back());
        EXPECT_EQ(Cudd_CheckZeroRef(dd), held);
        EXPECT_EQ(zero->ref, 1) << "the manager's own reference on zero";
        ASSERT_EQ(Cudd_ReduceHeap(dd, CUDD_REORDER_SIFT, 0), 1);  // collects garbage first
        EXPECT_EQ(Cudd_DebugCheck(dd), 0);
        // A reclaimed zero would be the first free node the next constant takes.
        EXPECT_NE(Cudd_addConst(dd, 3.0), zero);
        EXPECT_EQ(Cudd_addConst(dd, 0.0), zero);
        DdNode* x = Cudd_addIthVar(dd, 0);
        ASSERT_NE(x, nullptr);
        Cudd_Ref(x);
        EXPECT_EQ(Cudd_E(x), zero);
        Cudd_RecursiveDeref(dd, x);
        Cudd_SetBackground(dd, zero);
        EXPECT_EQ(Cudd_CheckZeroRef(dd), held);
    }
}

TEST_F(Manager, VariablesAndTheirOrder) {
    EXPECT_EQ(Cudd_ReadSize(dd), n);
    for (int i = 0; i < n; ++i) {
        DdNode* v = var(i);
        EXPECT_EQ(v->index, i);
        EXPECT_EQ(v->type.kids.T, one());
        EXPECT_EQ(v->type.kids.E, zero());
        EXPECT_EQ(Cudd_ReadPerm(dd, i), i);
        EXPECT_EQ(Cudd_ReadInvPerm(dd, i), i);
    }
    // A new variable at level 2 shifts the levels below it.
    DdNode* v = Cudd_bddNewVarAtLevel(dd, 2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->index, n);
    EXPECT_EQ(Cudd_ReadPerm(dd, n), 2);
    EXPECT_EQ(Cudd_ReadInvPerm(dd, 2), n);
    EXPECT_EQ(Cudd_ReadPerm(dd, 1), 1);
    EXPECT_EQ(Cudd_ReadPerm(dd, 2), 3);
    EXPECT_EQ(Cudd_ReadInvPerm(dd, n), n - 1);
    // Operations follow the new order: the new variable sits above variable 2.
    DdNode* f = keep(Cudd_bddAnd(dd, var(2), v));
    EXPECT_EQ(Cudd_Regular(f)->index, n);

    DdNode* last = Cudd_bddNewVar(dd);
    EXPECT_EQ(last->index, n + 1);
    EXPECT_EQ(Cudd_ReadPerm(dd, n + 1), n + 1);
    // Asking for a higher index creates every missing variable.
    DdNode* far = Cudd_bddIthVar(dd, n + 5);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(Cudd_ReadSize(dd), n + 6);
    EXPECT_EQ(Cudd_bddIthVar(dd, n + 5), far);
    EXPECT_EQ(Cudd_ReadPerm(dd, -1), -1);
    EXPECT_EQ(Cudd_ReadPerm(dd, n + 6), -1);
}

TEST_F(Manager, AddVariablesAreZeroOneDiagrams) {
    DdNode* a = keep(Cudd_addIthVar(dd, 3));
    EXPECT_EQ(a->index, 3);
    EXPECT_EQ(a->type.kids.T, Cudd_ReadOne(dd));
    EXPECT_EQ(a->type.kids.E, Cudd_ReadZero(dd));
    EXPECT_NE(a, var(3));
    EXPECT_EQ(Cudd_addIthVar(dd, 3), a);
    DdNode* b = keep(Cudd_addNewVar(dd));
    EXPECT_EQ(b->index, n);
    DdNode* c = keep(Cudd_addNewVarAtLevel(dd, 0));
    EXPECT_EQ(c->index, n + 1);
    EXPECT_EQ(Cudd_ReadPerm(dd, n + 1), 0);
    DdNode* d = keep(Cudd_addIthVar(dd, n + 3));
    EXPECT_EQ(d->index, n + 3);
    EXPECT_EQ(Cudd_ReadSize(dd), n + 4);
}

TEST(ManagerZdd, ZddVariablesAreKeptApart) {
    DdManager* dd = Cudd_Init(2, 4, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0);
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(Cudd_ReadZddSize(dd), 4);
    EXPECT_EQ(Cudd_ReadSize(dd), 2);
    EXPECT_EQ(Cudd_ReadZddOne(dd, -1), nullptr);
    EXPECT_EQ(Cudd_ReadZddOne(dd, 4), Cudd_ReadOne(dd));
    EXPECT_EQ(Cudd_ReadZddOne(dd, 9), Cudd_ReadOne(dd));
    // The constant-one ZDD from level i: a chain with both arcs to the next.
    for (int i = 0; i < 4; ++i) {
        DdNode* u = Cudd_ReadZddOne(dd, i);
        ASSERT_NE(u, nullptr);
        EXPECT_EQ(u->index, i);
        EXPECT_EQ(u->type.kids.T, u->type.kids.E);
        EXPECT_EQ(u->type.kids.T, Cudd_ReadZddOne(dd, i + 1));
        EXPECT_EQ(Cudd_ReadPermZdd(dd, i), i);
    }
    DdNode* z = Cudd_zddIthVar(dd, 1);
    ASSERT_NE(z, nullptr);
    Cudd_Ref(z);
    EXPECT_EQ(z->index, 0);
    Cudd_RecursiveDerefZdd(dd, z);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
    Cudd_Quit(dd);
}

TEST_F(Manager, ReferenceCountsFollowRefAndDeref) {
    DdNode* f = Cudd_bddAnd(dd, var(0), var(1));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Cudd_Regular(f)->ref, 0) << "results come back unreferenced";
    Cudd_Ref(f);
    EXPECT_EQ(Cudd_Regular(f)->ref, 1);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 1);
    Cudd_Ref(Cudd_Not(f));
    EXPECT_EQ(Cudd_Regular(f)->ref, 2);
    Cudd_RecursiveDeref(dd, f);
    Cudd_IterDerefBdd(dd, Cudd_Not(f));
    EXPECT_EQ(Cudd_Regular(f)->ref, 0);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);

    // Cudd_Deref and the delayed form release without reclaiming.
    DdNode* g = Cudd_bddOr(dd, var(2), var(3));
    Cudd_Ref(g);
    Cudd_Deref(g);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
    Cudd_Ref(g);
    Cudd_DelayedDerefBdd(dd, g);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
}

TEST_F(Manager, ReferenceCountsPass65535AndComeBack) {
    DdNode* f = Cudd_bddXor(dd, var(0), var(1));
    for (int i = 0; i < 70000; ++i) Cudd_Ref(f);
    EXPECT_EQ(Cudd_Regular(f)->ref, 70000u);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 1);
    for (int i = 0; i < 70000; ++i) Cudd_RecursiveDeref(dd, f);
    EXPECT_EQ(Cudd_Regular(f)->ref, 0u);
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
}

TEST_F(Manager, SaturatedCountsStickAndAreNotReported) {
    // Reaching the top of the count by references would take billions of calls: start near it.
    constexpr DdHalfWord top = (DdHalfWord)~0u;
    DdNode* f = Cudd_bddXor(dd, var(0), var(1));
    Cudd_Ref(f);
    Cudd_Regular(f)->ref = top - 1;
    Cudd_Ref(f);
    Cudd_Ref(f);
    EXPECT_EQ(Cudd_Regular(f)->ref, top);
    Cudd_RecursiveDeref(dd, f);
    EXPECT_EQ(Cudd_Regular(f)->ref, top) << "a saturated count never changes";
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0) << "saturated nodes are not counted";
}

TEST_F(Manager, NodeIndexIgnoresTheComplementMark) {
    DdNode* f = keep(Cudd_bddOr(dd, var(4), var(7)));
    EXPECT_EQ(Cudd_NodeReadIndex(f), 4u);
    EXPECT_EQ(Cudd_NodeReadIndex(Cudd_Not(f)), 4u);
    EXPECT_EQ(Cudd_NodeReadIndex(one()), (unsigned)CUDD_CONST_INDEX);
}

TEST_F(Manager, BadArgumentsAreRefused) {
    EXPECT_EQ(Cudd_bddIthVar(dd, -1), nullptr);
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG);
    Cudd_ClearErrorCode(dd);
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_NO_ERROR);
    EXPECT_EQ(Cudd_bddIthVar(dd, 65535), nullptr);
    EXPECT_EQ(Cudd_addIthVar(dd, -3), nullptr);
    EXPECT_EQ(Cudd_bddAnd(dd, nullptr, var(0)), nullptr);
    EXPECT_EQ(Cudd_bddIte(dd, var(0), nullptr, var(1)), nullptr);
    EXPECT_EQ(Cudd_bddCompose(dd, var(0), var(1), n + 100), nullptr);
    EXPECT_EQ(Cudd_bddBooleanDiff(dd, var(0), -1), nullptr);
    EXPECT_EQ(Cudd_bddBooleanDiff(dd, var(0), n + 100), zero()) << "f does not depend on a variable it lacks";
    // The entry of a variable the function depends on is out of range.
    std::vector<int> bad(n, 0);
    bad[0] = n + 7;
    EXPECT_EQ(Cudd_bddPermute(dd, var(0), bad.data()), nullptr);
    DdNode* x[] = {var(0)};
    DdNode* y[] = {one()};
    EXPECT_EQ(Cudd_bddSwapVariables(dd, var(0), x, y, 1), nullptr);
    EXPECT_EQ(Cudd_bddAnd(nullptr, var(0), var(1)), nullptr);
    EXPECT_EQ(Cudd_ReadSize(nullptr), 0);
    Cudd_Ref(nullptr);
    Cudd_RecursiveDeref(dd, nullptr);
    Cudd_Quit(nullptr);
    EXPECT_EQ(Cudd_ReadZddOne(dd, -1), nullptr);
}

TEST(ManagerInit, InitCreatesTheRequestedVariables) {
    struct Case {
        unsigned vars, zvars, slots, cache;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 1}, {300, 5, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS}, {3, 3, 1000, 5000}};
    for (const Case& c : cases) {
        DdManager* dd = Cudd_Init(c.vars, c.zvars, c.slots, c.cache, 0);
        ASSERT_NE(dd, nullptr);
        EXPECT_EQ(Cudd_ReadSize(dd), (int)c.vars);
        EXPECT_EQ(Cudd_ReadZddSize(dd), (int)c.zvars);
        EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
        EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_NO_ERROR);
        Cudd_Quit(dd);
    }
    EXPECT_EQ(Cudd_Init(70000, 0, 256, 256, 0), nullptr) << "more variables than indices";
}

TEST(ManagerHooks, HooksAreListedOnce) {
    DdManager* dd = Cudd_Init(2, 0, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0);
    auto hook = +[](DdManager*, char*, void*) { return 1; };
    EXPECT_EQ(Cudd_IsInHook(dd, hook, CUDD_PRE_GC_HOOK), 0);
    EXPECT_EQ(Cudd_AddHook(dd, hook, CUDD_PRE_GC_HOOK), 1);
    EXPECT_EQ(Cudd_AddHook(dd, hook, CUDD_PRE_GC_HOOK), 2);
    EXPECT_EQ(Cudd_IsInHook(dd, hook, CUDD_PRE_GC_HOOK), 1);
    EXPECT_EQ(Cudd_IsInHook(dd, hook, CUDD_POST_GC_HOOK), 0);
    EXPECT_EQ(Cudd_RemoveHook(dd, hook, CUDD_PRE_GC_HOOK), 1);
    EXPECT_EQ(Cudd_RemoveHook(dd, hook, CUDD_PRE_GC_HOOK), 0);
    EXPECT_EQ(Cudd_AddHook(dd, hook, (Cudd_HookType)9), 0);
    Cudd_Quit(dd);
}

}  // namespace
