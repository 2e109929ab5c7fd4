// Recursions over diagrams deeper than the calling thread's stack allows:
// from a thread with a small stack each public operation gives the result
// it gives on a large one or fails with CUDD_MEMORY_OUT, and never overflows
// the stack; the manager stays sound either way.
#include <gtest/gtest.h>

#include "cudd.h"
#include "on_thread.hpp"

#include <pthread.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kLevels = 30000;
constexpr size_t kSmallStack = size_t(512) << 10;
// Room for every case, sanitized debug builds included (only the pages used are taken).
constexpr size_t kLargeStack = size_t(512) << 20;

// Runs fn on a thread with a stack of `bytes` and returns its result.
DdNode* onThread(size_t bytes, const std::function<DdNode*()>& fn) {
    DdNode* r = nullptr;
    tt::onThread(bytes, [&] { r = fn(); });
    return r;
}

// A manager of kLevels variables and deep diagrams over them. f: every
// variable positive; g: the even ones; odd: the cube of the odd ones; F, G: f
// and g as 0-1 ADDs; Zf, Zg: f and g as families.
struct Deep {
    DdManager* dd = nullptr;
    DdNode *f, *g, *odd, *F, *G, *Zf, *Zg;

    DdNode* held(DdNode* n) {
        Cudd_Ref(n);
        return n;
    }
    void open() {
        dd = Cudd_Init(kLevels, 0, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0);
        ASSERT_NE(dd, nullptr);
        f = held(Cudd_ReadOne(dd));
        g = held(Cudd_ReadOne(dd));
        odd = held(Cudd_ReadOne(dd));
        // Bottom up: each conjunction adds one node above the chain.
        for (int i = kLevels - 1; i >= 0; --i) {
            DdNode* x = Cudd_bddIthVar(dd, i);
            for (DdNode** c : {&f, i % 2 ? &odd : &g}) {
                DdNode* r = held(Cudd_bddAnd(dd, x, *c));
                Cudd_RecursiveDeref(dd, *c);
                *c = r;
            }
        }
        ASSERT_EQ(Cudd_DagSize(f), kLevels + 1);
        F = held(Cudd_BddToAdd(dd, f));
        G = held(Cudd_BddToAdd(dd, g));
        ASSERT_EQ(Cudd_zddVarsFromBddVars(dd, 1), 1);
        Zf = held(Cudd_zddPortFromBdd(dd, f));
        Zg = held(Cudd_zddPortFromBdd(dd, g));
    }
    void close() {
        for (DdNode* n : {f, g, odd, F, G}) Cudd_RecursiveDeref(dd, n);
        for (DdNode* n : {Zf, Zg}) Cudd_RecursiveDerefZdd(dd, n);
        EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
        Cudd_Quit(dd);
    }
    // A number as a node, so that every case gives a diagram.
    DdNode* number(double v) { return Cudd_addConst(dd, v); }
};

// Whether a and b, of two managers with the same variables, are the same
// diagram: node by node, walked without recursion.
bool sameDiagram(DdNode* a, DdNode* b) {
    std::vector<std::pair<DdNode*, DdNode*>> work{{a, b}};
    std::unordered_map<DdNode*, DdNode*> seen;
    while (!work.empty()) {
        auto [x, y] = work.back();
        work.pop_back();
        if (Cudd_IsComplement(x) != Cudd_IsComplement(y)) return false;
        x = Cudd_Regular(x);
        y = Cudd_Regular(y);
        auto [it, fresh] = seen.emplace(x, y);
        if (!fresh) {
            if (it->second != y) return false;
            continue;
        }
        if (Cudd_IsConstant(x) != Cudd_IsConstant(y)) return false;
        if (Cudd_IsConstant(x)) {
            if (Cudd_V(x) != Cudd_V(y)) return false;
            continue;
        }
        if (x->index != y->index) return false;
        work.push_back({Cudd_T(x), Cudd_T(y)});
        work.push_back({Cudd_E(x), Cudd_E(y)});
    }
    return true;
}

class DeepDiagrams : public ::testing::Test {
  protected:
    // One manager for the runs on a small stack, one for the reference
    // results, so that no computed-table entry of one run serves the other.
    static Deep small, reference;
    static void SetUpTestSuite() {
        for (Deep* d : {&small, &reference}) onThread(kLargeStack, [d] {
            d->open();
            return nullptr;
        });
    }
    static void TearDownTestSuite() {
        small.close();
        reference.close();
    }
};

Deep DeepDiagrams::small, DeepDiagrams::reference;

TEST_F(DeepDiagrams, OperationsOnASmallStackGiveTheirResultOrFailCleanly) {
    struct Case {
        const char* name;
        std::function<DdNode*(Deep&)> run;
        bool zdd;
    };
    static std::vector<int> swapPairs;
    swapPairs.resize(kLevels);
    for (int i = 0; i < kLevels; ++i) swapPairs[i] = i ^ 1;
    const std::vector<Case> cases = {
        {"bddAnd", [](Deep& d) { return Cudd_bddAnd(d.dd, d.f, Cudd_Not(d.g)); }, false},
        {"bddOr", [](Deep& d) { return Cudd_bddOr(d.dd, Cudd_Not(d.f), d.odd); }, false},
        {"bddXor", [](Deep& d) { return Cudd_bddXor(d.dd, d.f, d.g); }, false},
        {"bddIte", [](Deep& d) { return Cudd_bddIte(d.dd, d.f, d.g, Cudd_Not(d.odd)); }, false},
        {"bddIteConstant", [](Deep& d) {
             DdNode* r = Cudd_bddIteConstant(d.dd, d.f, Cudd_Not(d.g), Cudd_Not(d.odd));
             return r == reinterpret_cast<DdNode*>(uintptr_t(1)) ? d.number(2) : r;  // not constant
         }, false},
        {"bddExistAbstract", [](Deep& d) { return Cudd_bddExistAbstract(d.dd, d.f, d.odd); }, false},
        {"bddUnivAbstract", [](Deep& d) { return Cudd_bddUnivAbstract(d.dd, Cudd_Not(d.f), d.odd); }, false},
        {"bddAndAbstract", [](Deep& d) { return Cudd_bddAndAbstract(d.dd, d.f, d.g, d.odd); }, false},
        {"bddXorExistAbstract", [](Deep& d) { return Cudd_bddXorExistAbstract(d.dd, d.f, d.g, d.odd); }, false},
        {"bddCompose", [](Deep& d) { return Cudd_bddCompose(d.dd, d.f, d.g, kLevels - 1); }, false},
        {"bddPermute", [](Deep& d) { return Cudd_bddPermute(d.dd, d.g, swapPairs.data()); }, false},
        {"bddRestrict", [](Deep& d) { return Cudd_bddRestrict(d.dd, d.f, d.g); }, false},
        {"bddConstrain", [](Deep& d) { return Cudd_bddConstrain(d.dd, d.f, d.g); }, false},
        {"bddLICompaction", [](Deep& d) { return Cudd_bddLICompaction(d.dd, d.f, d.g); }, false},
        {"bddMinimize", [](Deep& d) { return Cudd_bddMinimize(d.dd, d.f, d.g); }, false},
        {"bddSqueeze", [](Deep& d) { return Cudd_bddSqueeze(d.dd, d.f, d.g); }, false},
        {"bddIntersect", [](Deep& d) { return Cudd_bddIntersect(d.dd, d.f, d.g); }, false},
        {"bddBooleanDiff", [](Deep& d) { return Cudd_bddBooleanDiff(d.dd, d.f, kLevels - 1); }, false},
        {"Cofactor", [](Deep& d) { return Cudd_Cofactor(d.dd, d.f, d.odd); }, false},
        {"bddLeq", [](Deep& d) { return d.number(Cudd_bddLeq(d.dd, d.f, d.g)); }, false},
        {"bddCorrelation", [](Deep& d) { return d.number(Cudd_bddCorrelation(d.dd, d.f, d.g)); }, false},
        {"FindEssential", [](Deep& d) { return Cudd_FindEssential(d.dd, d.g); }, false},
        {"bddLiteralSetIntersection", [](Deep& d) { return Cudd_bddLiteralSetIntersection(d.dd, d.f, d.g); }, false},
        {"SubsetHeavyBranch", [](Deep& d) { return Cudd_SubsetHeavyBranch(d.dd, d.f, kLevels, kLevels); }, false},
        {"UnderApprox", [](Deep& d) { return Cudd_UnderApprox(d.dd, d.g, kLevels, 10, 0, 1.0); }, false},
        {"RemapUnderApprox", [](Deep& d) { return Cudd_RemapUnderApprox(d.dd, d.g, kLevels, 10, 1.0); }, false},
        {"SubsetCompress", [](Deep& d) { return Cudd_SubsetCompress(d.dd, d.g, kLevels, 10); }, false},
        {"CountMinterm", [](Deep& d) { return d.number(Cudd_CountMinterm(d.dd, d.g, kLevels / 2)); }, false},
        {"CountPath", [](Deep& d) { return d.number(Cudd_CountPath(d.f)); }, false},
        {"EstimateCofactor", [](Deep& d) { return d.number(Cudd_EstimateCofactor(d.dd, d.f, kLevels - 1, 1)); }, false},
        {"Decreasing", [](Deep& d) { return Cudd_Decreasing(d.dd, d.f, kLevels - 1); }, false},
        {"Support", [](Deep& d) { return Cudd_Support(d.dd, d.f); }, false},
        {"LargestCube", [](Deep& d) {
             int length = 0;
             return Cudd_LargestCube(d.dd, Cudd_Not(d.f), &length);
         }, false},
        {"BddToAdd", [](Deep& d) { return Cudd_BddToAdd(d.dd, Cudd_Not(d.f)); }, false},
        {"addPlus", [](Deep& d) { return Cudd_addApply(d.dd, Cudd_addPlus, d.F, d.G); }, false},
        {"addIte", [](Deep& d) { return Cudd_addIte(d.dd, d.F, d.G, Cudd_ReadZero(d.dd)); }, false},
        {"addNegate", [](Deep& d) { return Cudd_addNegate(d.dd, d.F); }, false},
        {"addCompose", [](Deep& d) { return Cudd_addCompose(d.dd, d.F, d.G, 0); }, false},
        {"addPermute", [](Deep& d) { return Cudd_addPermute(d.dd, d.G, swapPairs.data()); }, false},
        {"addRestrict", [](Deep& d) { return Cudd_addRestrict(d.dd, d.F, d.G); }, false},
        {"addBddThreshold", [](Deep& d) { return Cudd_addBddThreshold(d.dd, d.F, 0.5); }, false},
        {"addLeq", [](Deep& d) { return d.number(Cudd_addLeq(d.dd, d.F, d.G)); }, false},
        {"zddPortFromBdd", [](Deep& d) { return Cudd_zddPortFromBdd(d.dd, Cudd_Not(d.f)); }, true},
        {"zddPortToBdd", [](Deep& d) { return Cudd_zddPortToBdd(d.dd, d.Zg); }, false},
        {"zddUnion", [](Deep& d) { return Cudd_zddUnion(d.dd, d.Zf, d.Zg); }, true},
        {"zddIntersect", [](Deep& d) { return Cudd_zddIntersect(d.dd, d.Zf, d.Zg); }, true},
        {"zddDiff", [](Deep& d) { return Cudd_zddDiff(d.dd, d.Zf, d.Zg); }, true},
        {"zddProduct", [](Deep& d) { return Cudd_zddProduct(d.dd, d.Zf, d.Zg); }, true},
        {"zddWeakDiv", [](Deep& d) { return Cudd_zddWeakDiv(d.dd, d.Zf, d.Zg); }, true},
        {"zddComplement", [](Deep& d) { return Cudd_zddComplement(d.dd, d.Zf); }, true},
        {"zddCount", [](Deep& d) { return d.number(Cudd_zddCount(d.dd, d.Zf)); }, false},
    };
    // The reference results, all on one thread with a large stack.
    std::vector<DdNode*> wants;
    onThread(kLargeStack, [&] {
        for (const Case& c : cases) {
            DdNode* want = c.run(reference);
            if (want) Cudd_Ref(want);
            wants.push_back(want);
        }
        return nullptr;
    });
    int failed = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        DdNode* want = wants[i];
        ASSERT_NE(want, nullptr) << "error " << Cudd_ReadErrorCode(reference.dd);
        Cudd_ClearErrorCode(small.dd);
        DdNode* got = onThread(kSmallStack, [&] { return c.run(small); });
        auto release = c.zdd ? Cudd_RecursiveDerefZdd : Cudd_RecursiveDeref;
        // Counts fail with their failure value, which number() makes a node.
        if (got && Cudd_ReadErrorCode(small.dd) == CUDD_MEMORY_OUT) got = nullptr;
        if (got) {
            Cudd_Ref(got);
            EXPECT_TRUE(sameDiagram(got, want));
            release(small.dd, got);
        } else {
            ++failed;
            EXPECT_EQ(Cudd_ReadErrorCode(small.dd), CUDD_MEMORY_OUT);
        }
        release(reference.dd, want);
    }
    EXPECT_EQ(Cudd_DebugCheck(small.dd), 0);
    EXPECT_GT(failed, 0) << "no operation needed more stack than the small thread has";
    // The manager works on: a conjunction near the bottom of the order fits.
    Cudd_ClearErrorCode(small.dd);
    DdNode* x = Cudd_bddIthVar(small.dd, kLevels - 1);
    DdNode* y = Cudd_bddIthVar(small.dd, kLevels - 2);
    DdNode* xy = onThread(kSmallStack, [&] { return Cudd_bddAnd(small.dd, x, y); });
    ASSERT_NE(xy, nullptr);
    EXPECT_EQ(Cudd_T(xy), x);
}

TEST_F(DeepDiagrams, TheSameOperationSucceedsOnALargerStack) {
    DdNode* got = onThread(kLargeStack, [&] { return Cudd_bddAnd(small.dd, small.f, Cudd_Not(small.g)); });
    EXPECT_EQ(got, Cudd_ReadLogicZero(small.dd));
    got = onThread(kLargeStack, [&] { return Cudd_bddXor(small.dd, small.f, small.g); });
    ASSERT_NE(got, nullptr);
    Cudd_Ref(got);
    DdNode* want = onThread(kLargeStack, [&] { return Cudd_bddXor(reference.dd, reference.f, reference.g); });
    ASSERT_NE(want, nullptr);
    Cudd_Ref(want);
    EXPECT_TRUE(sameDiagram(got, want));
    Cudd_RecursiveDeref(small.dd, got);
    Cudd_RecursiveDeref(reference.dd, want);
}

}  // namespace
