// Subsets and supersets by heavy branches, short paths, replacement
// (plain, remapped, biased) and compression: each result implies f (is
// implied by f), strict thresholds hold, and f comes back unchanged when it
// already fits.
#include "approx_fixture.hpp"

#include <algorithm>
#include <functional>

namespace {

using approx_test::Named;

struct Method {
    const char* name;
    bool superset;
    bool strict;   // at most threshold nodes
    bool dense;    // driven by density: raises it where f allows
    std::function<DdNode*(DdManager*, DdNode*, DdNode*, int, int)> run;  // (dd, f, bias, nvars, threshold)
};

std::vector<Method> methods() {
    return {
        {"SubsetHeavyBranch", false, true, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_SubsetHeavyBranch(d, f, nv, t); }},
        {"SupersetHeavyBranch", true, true, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_SupersetHeavyBranch(d, f, nv, t); }},
        {"SubsetShortPaths hard", false, true, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_SubsetShortPaths(d, f, nv, t, 1); }},
        {"SubsetShortPaths", false, false, false, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_SubsetShortPaths(d, f, nv, t, 0); }},
        {"SupersetShortPaths hard", true, true, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_SupersetShortPaths(d, f, nv, t, 1); }},
        {"SupersetShortPaths", true, false, false, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_SupersetShortPaths(d, f, nv, t, 0); }},
        {"UnderApprox", false, false, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_UnderApprox(d, f, nv, t, 0, 1.0); }},
        {"UnderApprox safe", false, false, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_UnderApprox(d, f, nv, t, 1, 1.0); }},
        {"UnderApprox 0.5", false, false, false, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_UnderApprox(d, f, nv, t, 0, 0.5); }},
        {"OverApprox", true, false, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_OverApprox(d, f, nv, t, 0, 1.0); }},
        {"OverApprox safe", true, false, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_OverApprox(d, f, nv, t, 1, 1.0); }},
        {"RemapUnderApprox", false, false, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_RemapUnderApprox(d, f, nv, t, 1.0); }},
        {"RemapOverApprox", true, false, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_RemapOverApprox(d, f, nv, t, 1.0); }},
        {"BiasedUnderApprox", false, false, true, [](DdManager* d, DdNode* f, DdNode* b, int nv, int t) { return Cudd_BiasedUnderApprox(d, f, b, nv, t, 1.0, 0.5); }},
        {"BiasedOverApprox", true, false, true, [](DdManager* d, DdNode* f, DdNode* b, int nv, int t) { return Cudd_BiasedOverApprox(d, f, b, nv, t, 0.5, 1.0); }},
        {"SubsetCompress", false, true, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_SubsetCompress(d, f, nv, t); }},
        {"SupersetCompress", true, true, true, [](DdManager* d, DdNode* f, DdNode*, int nv, int t) { return Cudd_SupersetCompress(d, f, nv, t); }},
    };
}

class Subsetting : public approx_test::Fixture {
  protected:
    // Every method on every function at thresholds below, at and above its size.
    void checkAll(const std::vector<Named>& fs, DdNode* bias) {
        for (const Named& fn : fs) {
            int size = Cudd_DagSize(fn.f);
            for (int threshold : {0, 1, 2, 5, size / 3, size / 2, size - 1, size, size + 10}) {
                for (const Method& m : methods()) {
                    SCOPED_TRACE(std::string(m.name) + " of " + fn.name + " at threshold " + std::to_string(threshold));
                    DdNode* r = m.run(dd, fn.f, bias, n, threshold);
                    ASSERT_NE(r, nullptr) << "error " << Cudd_ReadErrorCode(dd);
                    Cudd_Ref(r);
                    if (m.superset) {
                        EXPECT_TRUE(implies(fn.f, r)) << "not a superset";
                    } else {
                        EXPECT_TRUE(implies(r, fn.f)) << "not a subset";
                    }
                    int rs = Cudd_DagSize(r);
                    EXPECT_LE(rs, size) << "larger than f";
                    if (m.strict) {
                        EXPECT_LE(rs, std::max(threshold, 1)) << "threshold exceeded";
                    }
                    if (threshold >= size) {
                        EXPECT_EQ(r, fn.f) << "f fits but was changed";
                    }
                    Cudd_RecursiveDeref(dd, r);
                }
            }
        }
    }
};

TEST_F(Subsetting, ContractsOnRandomAndArithmeticFunctions) {
    checkAll(functions(), randomTable(0.5));
}

TEST_F(Subsetting, NullOperandsFailWithInvalidArgument) {
    for (const Method& m : methods()) {
        SCOPED_TRACE(m.name);
        Cudd_ClearErrorCode(dd);
        EXPECT_EQ(m.run(dd, nullptr, one(), n, 10), nullptr);
        EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG);
        EXPECT_EQ(m.run(nullptr, var(0), one(), n, 10), nullptr);
    }
    Cudd_ClearErrorCode(dd);
    EXPECT_EQ(Cudd_BiasedUnderApprox(dd, var(0), nullptr, n, 1, 1.0, 1.0), nullptr);
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG);
}

TEST_F(Subsetting, QualityFactorsSteerTheReplacements) {
    DdNode* b = randomTable(0.5);
    for (const Named& fn : functions()) {
        SCOPED_TRACE(fn.name);
        // No change can meet an unreachable factor: f stays whole.
        DdNode* r = keep(Cudd_UnderApprox(dd, fn.f, n, 1, 0, 1e9));
        EXPECT_EQ(r, fn.f);
        r = keep(Cudd_RemapUnderApprox(dd, fn.f, n, 1, 1e9));
        EXPECT_EQ(r, fn.f);
        // A prohibitive factor inside b keeps every minterm f shares with b,
        // and one outside b keeps those it does not.
        DdNode* fb = And(fn.f, b);
        DdNode* fnb = And(fn.f, Cudd_Not(b));
        r = keep(Cudd_BiasedUnderApprox(dd, fn.f, b, n, 1, 1e9, 0.0));
        EXPECT_TRUE(implies(fb, r));
        EXPECT_TRUE(implies(r, fn.f));
        r = keep(Cudd_BiasedUnderApprox(dd, fn.f, b, n, 1, 0.0, 1e9));
        EXPECT_TRUE(implies(fnb, r));
        // Over-approximation: nothing outside f is added inside b.
        r = keep(Cudd_BiasedOverApprox(dd, fn.f, b, n, 1, 1e9, 0.0));
        EXPECT_TRUE(implies(And(r, b), fn.f));
        EXPECT_TRUE(implies(fn.f, r));
    }
}

// Densities rise on functions large enough to need approximating.
// Only the methods named in `only`, if given.
void expectDenser(approx_test::Fixture& t, DdManager* dd, int n, const Named& fn, DdNode* b,
                  std::vector<std::string> only = {}) {
    (void)t;
    int size = Cudd_DagSize(fn.f);
    double all = std::ldexp(1.0, n);
    double on = Cudd_CountMinterm(dd, fn.f, n);
    for (const Method& m : methods()) {
        if (!m.dense) continue;
        if (!only.empty() && std::find(only.begin(), only.end(), m.name) == only.end()) continue;
        SCOPED_TRACE(std::string(m.name) + " of " + fn.name);
        DdNode* r = m.run(dd, fn.f, b, n, size / 2);
        ASSERT_NE(r, nullptr);
        Cudd_Ref(r);
        double ron = Cudd_CountMinterm(dd, r, n);
        int rs = Cudd_DagSize(r);
        if (m.superset) {
            EXPECT_GT((all - ron) / rs, (all - on) / size) << "the complement's density did not rise";
        } else {
            EXPECT_GT(ron / rs, on / size) << "density did not rise";
        }
        Cudd_RecursiveDeref(dd, r);
    }
}

TEST_F(Subsetting, ApproximationsRaiseDensityOnAComparator) {
    expectDenser(*this, dd, n, {"less than", lessThan(7)}, randomTable(0.5));
}

// Factors of 1 in both regions, with the bias on the top variable: a change
// confined to one half of f is measured against the density of that half.
TEST_F(Subsetting, EvenlyBiasedApproximationsRaiseDensityOnAMultiplierBit) {
    DdNode* f = multiplierBit(7, 6);
    int size = Cudd_DagSize(f);
    double all = std::ldexp(1.0, n), on = Cudd_CountMinterm(dd, f, n);
    DdNode* under = keep(Cudd_BiasedUnderApprox(dd, f, var(0), n, size / 2, 1.0, 1.0));
    DdNode* over = keep(Cudd_BiasedOverApprox(dd, f, var(0), n, size / 2, 1.0, 1.0));
    EXPECT_TRUE(implies(under, f));
    EXPECT_TRUE(implies(f, over));
    EXPECT_GT(Cudd_CountMinterm(dd, under, n) / Cudd_DagSize(under), on / size);
    EXPECT_GT((all - Cudd_CountMinterm(dd, over, n)) / Cudd_DagSize(over), (all - on) / size);
}

class QueensSubsetting : public Subsetting {
  protected:
    void SetUp() override { open(25); }
};

TEST_F(QueensSubsetting, ContractsOnFiveQueens) {
    DdNode* q = queens(5);
    ASSERT_EQ(minterms(q), 10.0);
    checkAll({{"5 queens", q}, {"5 queens or x0", Or(q, var(0))}}, Or(var(0), var(7)));
}

class EightQueensSubsetting : public Subsetting {
  protected:
    void SetUp() override { open(64); }
};

// So sparse a function that most subsets are less dense; subsets denser than
// f within half its size exist (removing, one by one, the solution whose
// loss shrinks the diagram most reaches 48 solutions in 1214 nodes).
TEST_F(EightQueensSubsetting, HeavyBranchShortPathsAndCompressionRaiseDensity) {
    DdNode* q = queens(8);
    ASSERT_EQ(Cudd_CountMinterm(dd, q, n), 92.0);
    expectDenser(*this, dd, n, {"8 queens", q}, var(0), {"SubsetHeavyBranch", "SubsetShortPaths hard", "SubsetCompress"});
}

// A memory target small enough to force collections inside the operations.
class PressureSubsetting : public Subsetting {
  protected:
    void SetUp() override { open(14, 3u << 20, 4096); }
};

TEST_F(PressureSubsetting, ContractsHoldWhileCollecting) {
    std::vector<Named> fs;
    for (int k = 0; k < 3; ++k) {
        fs.push_back({"random 0.5", randomTable(0.5)});
        fs.push_back({"random 0.2", randomTable(0.2)});
    }
    fs.push_back({"less than", lessThan(7)});
    checkAll(fs, randomTable(0.3));
    EXPECT_GT(Cudd_ReadGarbageCollections(dd), 0) << "the memory target forced no collection";
}

}  // namespace
