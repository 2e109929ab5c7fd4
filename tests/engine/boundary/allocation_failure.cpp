// Allocation failing inside the engine's exported functions: the global
// operator new of this executable throws once armed, after a given number of
// allocations. Each call must then return its failure value with the error
// code set, or its right result, and the manager must keep working. Its own
// executable, since the replaced operator new is the whole process's.
#include "cudd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>

namespace {

// Allocations left before the armed operator new throws; negative: disarmed.
long allocationsLeft = -1;
bool throwOther = false;  // throw std::runtime_error instead of std::bad_alloc

void* allocate(std::size_t n) {
    if (allocationsLeft >= 0 && allocationsLeft-- == 0) {
        allocationsLeft = -1;
        if (throwOther) throw std::runtime_error("armed failure");
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The non-throwing forms must pair with the deletes above too: every allocation
// of the process goes through this malloc.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

class AllocationFailure : public ::testing::Test {
  protected:
    static constexpr int kVars = 14;
    DdManager* dd = nullptr;
    DdNode* f = nullptr;  // a function of some hundred nodes, referenced

    void SetUp() override {
        dd = Cudd_Init(kVars, 0, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0);
        ASSERT_NE(dd, nullptr);
        // The sum of pairwise products x_i x_{i+7}: wide in the order given.
        f = Cudd_ReadLogicZero(dd);
        Cudd_Ref(f);
        for (int i = 0; i < kVars / 2; ++i) {
            DdNode* p = Cudd_bddAnd(dd, Cudd_bddIthVar(dd, i), Cudd_bddIthVar(dd, i + kVars / 2));
            ASSERT_NE(p, nullptr);
            Cudd_Ref(p);
            DdNode* s = Cudd_bddOr(dd, f, p);
            ASSERT_NE(s, nullptr);
            Cudd_Ref(s);
            Cudd_RecursiveDeref(dd, p);
            Cudd_RecursiveDeref(dd, f);
            f = s;
        }
    }

    void TearDown() override {
        allocationsLeft = -1;
        throwOther = false;
        if (!dd) return;
        Cudd_RecursiveDeref(dd, f);
        EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
        Cudd_Quit(dd);
    }

    // The manager still computes, and its tables are sound.
    void expectWorking() {
        EXPECT_EQ(Cudd_DebugCheck(dd), 0);
        DdNode* g = Cudd_bddAnd(dd, f, Cudd_bddIthVar(dd, 0));
        ASSERT_NE(g, nullptr);
        Cudd_Ref(g);
        EXPECT_EQ(Cudd_bddLeq(dd, g, f), 1);
        Cudd_RecursiveDeref(dd, g);
    }

    // Runs call with the failure armed after 0, 1, 2, ... allocations until a
    // run completes without reaching it. Each failed run must return the
    // failure value (failed() true) with `code`; every run leaves a working
    // manager. Returns how many runs failed.
    int sweep(const std::function<bool()>& call, Cudd_ErrorType code, bool other = false) {
        int failures = 0;
        for (long after = 0; after < 10000; ++after) {
            Cudd_ClearErrorCode(dd);
            throwOther = other;
            allocationsLeft = after;
            bool failed = call();
            bool reached = allocationsLeft < 0;
            allocationsLeft = -1;
            throwOther = false;
            if (failed) {
                ++failures;
                EXPECT_TRUE(reached) << "failed without an allocation failure, after " << after;
                EXPECT_EQ(Cudd_ReadErrorCode(dd), code) << "after " << after;
            } else {
                EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_NO_ERROR) << "after " << after;
            }
            expectWorking();
            if (!reached) break;
        }
        return failures;
    }
};

TEST_F(AllocationFailure, CountsFailWithMemoryOut) {
    double minterms = Cudd_CountMinterm(dd, f, kVars);
    int nodes = Cudd_DagSize(f);
    EXPECT_GT(sweep([&] {
                  double m = Cudd_CountMinterm(dd, f, kVars);
                  if (m != (double)CUDD_OUT_OF_MEM) {
                      EXPECT_EQ(m, minterms);
                  }
                  return m == (double)CUDD_OUT_OF_MEM;
              },
              CUDD_MEMORY_OUT),
              0);
    // Cudd_DagSize has no manager to tell: only its failure value.
    allocationsLeft = 0;
    EXPECT_EQ(Cudd_DagSize(f), CUDD_OUT_OF_MEM);
    allocationsLeft = -1;
    EXPECT_EQ(Cudd_DagSize(f), nodes);
    EXPECT_GT(sweep([&] {
                  int digits = 0;
                  DdApaNumber c = Cudd_ApaCountMinterm(dd, f, kVars, &digits);
                  std::free(c);
                  return c == nullptr;
              },
              CUDD_MEMORY_OUT),
              0);
    EXPECT_GT(sweep([&] {
                  double* fractions = Cudd_CofMinterm(dd, f);
                  std::free(fractions);
                  return fractions == nullptr;
              },
              CUDD_MEMORY_OUT),
              0);
}

// A count over thousands of nodes fails part way through its walk: the
// tables must come out whole (expectWorking checks them after every run).
TEST_F(AllocationFailure, LargeCountsFailAndLeaveTheTablesWhole) {
    const int k = 11;
    DdNode* g = Cudd_ReadLogicZero(dd);
    Cudd_Ref(g);
    for (int i = 0; i < k; ++i) {
        DdNode* p = Cudd_bddAnd(dd, Cudd_bddIthVar(dd, i), Cudd_bddIthVar(dd, i + k));
        ASSERT_NE(p, nullptr);
        Cudd_Ref(p);
        DdNode* s = Cudd_bddOr(dd, g, p);
        ASSERT_NE(s, nullptr);
        Cudd_Ref(s);
        Cudd_RecursiveDeref(dd, p);
        Cudd_RecursiveDeref(dd, g);
        g = s;
    }
    ASSERT_GT(Cudd_DagSize(g), 2048);
    // None of the 4^k assignments but the 3^k with no pair both true.
    double minterms = 4194304.0 - 177147.0;
    EXPECT_GT(sweep([&] {
                  double m = Cudd_CountMinterm(dd, g, 2 * k);
                  if (m != (double)CUDD_OUT_OF_MEM) {
                      EXPECT_EQ(m, minterms);
                  }
                  return m == (double)CUDD_OUT_OF_MEM;
              },
              CUDD_MEMORY_OUT),
              1);
    Cudd_RecursiveDeref(dd, g);
}

TEST_F(AllocationFailure, OtherExceptionsFailWithInternalError) {
    EXPECT_GT(sweep([&] { return Cudd_CountMinterm(dd, f, kVars) == (double)CUDD_OUT_OF_MEM; }, CUDD_INTERNAL_ERROR,
                    true),
              0);
    EXPECT_GT(sweep([&] {
                  Cudd_Ref(f);  // one reference the check must see
                  int left = Cudd_CheckZeroRef(dd);
                  Cudd_Deref(f);
                  return left == 0;
              },
              CUDD_INTERNAL_ERROR, true),
              0);
}

TEST_F(AllocationFailure, ManagerQueriesAndGenerators) {
    // The live-node count allocates nothing: it never fails and is exact
    // whatever allocation would fail.
    long live = Cudd_ReadNodeCount(dd);
    ASSERT_GT(live, 0);
    EXPECT_EQ(sweep([&] {
                  EXPECT_EQ(Cudd_ReadNodeCount(dd), live);
                  return false;
              },
              CUDD_MEMORY_OUT),
              0);
    EXPECT_GT(sweep([&] {
                  Cudd_Ref(f);  // one reference the check must see
                  int left = Cudd_CheckZeroRef(dd);
                  Cudd_Deref(f);
                  return left == 0;
              },
              CUDD_MEMORY_OUT),
              0);
    EXPECT_GT(sweep([&] {
                  DdNode* node = nullptr;
                  DdGen* gen = Cudd_FirstNode(dd, f, &node);
                  if (gen) Cudd_GenFree(gen);
                  return gen == nullptr;
              },
              CUDD_MEMORY_OUT),
              0);
}

TEST_F(AllocationFailure, OperationsThroughTheEntryPoint) {
    // Cudd_DumpDot builds its tables in containers.
    EXPECT_GT(sweep([&] {
                  std::FILE* out = std::tmpfile();
                  int ok = Cudd_DumpDot(dd, 1, &f, nullptr, nullptr, out);
                  std::fclose(out);
                  return ok == 0;
              },
              CUDD_MEMORY_OUT),
              0);
}

TEST(AllocationFailureInit, ManagersAreMadeWholeOrNotAtAll) {
    for (long after = 0; after < 200; ++after) {
        allocationsLeft = after;
        DdManager* m = Cudd_Init(4, 4, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0);
        allocationsLeft = -1;
        if (!m) continue;
        EXPECT_EQ(Cudd_DebugCheck(m), 0);
        EXPECT_NE(Cudd_zddIthVar(m, 3), nullptr);
        Cudd_Quit(m);
    }
}

}  // namespace
