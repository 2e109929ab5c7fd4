// Truth tables of functions of up to 12 variables, and their conversion to
// and from BDDs of the engine, as the reference the tests compare against.
#pragma once

#include "cudd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <random>
#include <vector>

namespace tt {

constexpr int kMaxVars = 12;
using Table = std::bitset<1u << kMaxVars>;  // bit a: value at assignment a (bit i of a = variable i)

// The disjunction of x_i & x_{i+k} over variables offset.. : exponential in k
// under this order. Referenced; null when the manager refuses it.
inline DdNode* hardFunction(DdManager* dd, int k, int offset = 0) {
    DdNode* acc = Cudd_ReadLogicZero(dd);
    Cudd_Ref(acc);
    for (int i = 0; i < k; ++i) {
        DdNode* p = Cudd_bddAnd(dd, Cudd_bddIthVar(dd, offset + i), Cudd_bddIthVar(dd, offset + i + k));
        if (!p) {
            Cudd_RecursiveDeref(dd, acc);
            return nullptr;
        }
        Cudd_Ref(p);
        DdNode* r = Cudd_bddOr(dd, acc, p);
        Cudd_RecursiveDeref(dd, p);
        Cudd_RecursiveDeref(dd, acc);
        if (!r) return nullptr;
        Cudd_Ref(r);
        acc = r;
    }
    return acc;
}

// Value of f at assignment a, read from the node records directly.
inline bool eval(DdNode* f, unsigned a) {
    bool neg = false;
    for (;;) {
        neg ^= Cudd_IsComplement(f) != 0;
        DdNode* r = Cudd_Regular(f);
        if (r->index == CUDD_CONST_INDEX) return neg ? false : true;
        f = ((a >> r->index) & 1u) ? r->type.kids.T : r->type.kids.E;
    }
}

class Fixture : public ::testing::Test {
  protected:
    DdManager* dd = nullptr;
    int n = 10;
    std::mt19937_64 rng{20240611};
    std::vector<DdNode*> held;

    void SetUp() override { dd = Cudd_Init((unsigned)n, 0, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0); }
    void TearDown() override {
        for (DdNode* f : held) Cudd_RecursiveDeref(dd, f);
        held.clear();
        if (dd) {
            EXPECT_EQ(Cudd_CheckZeroRef(dd), 0) << "nodes still referenced after the test released all";
            Cudd_Quit(dd);
        }
    }

    unsigned size() const { return 1u << n; }
    DdNode* one() { return Cudd_ReadOne(dd); }
    DdNode* zero() { return Cudd_ReadLogicZero(dd); }
    DdNode* var(int i) { return Cudd_bddIthVar(dd, i); }

    // References f for the rest of the test.
    DdNode* keep(DdNode* f) {
        EXPECT_NE(f, nullptr);
        if (f) {
            Cudd_Ref(f);
            held.push_back(f);
        }
        return f;
    }

    Table table(DdNode* f) const {
        Table t;
        for (unsigned a = 0; a < size(); ++a) t[a] = eval(f, a);
        return t;
    }
    Table mask() const {
        Table t;
        for (unsigned a = 0; a < size(); ++a) t[a] = true;
        return t;
    }

    // Shannon expansion on the variable indices, top variable first.
    DdNode* build(const Table& t, int i, unsigned prefix) {
        if (i < 0) return t[prefix] ? one() : zero();
        DdNode* hi = build(t, i - 1, prefix | (1u << i));
        Cudd_Ref(hi);
        DdNode* lo = build(t, i - 1, prefix);
        Cudd_Ref(lo);
        DdNode* r = Cudd_bddIte(dd, var(i), hi, lo);
        Cudd_Ref(r);
        Cudd_RecursiveDeref(dd, hi);
        Cudd_RecursiveDeref(dd, lo);
        Cudd_Deref(r);
        return r;
    }
    DdNode* fromTable(const Table& t) { return keep(build(t, n - 1, 0)); }

    Table randomTable(double density) {
        std::bernoulli_distribution bit(density);
        Table t;
        for (unsigned a = 0; a < size(); ++a) t[a] = bit(rng);
        return t;
    }
    // A mix of dense, sparse and structured functions.
    DdNode* randomFunction() {
        static const double densities[] = {0.5, 0.1, 0.9, 0.02};
        std::uniform_int_distribution<int> kind(0, 4);
        int k = kind(rng);
        if (k < 4) return fromTable(randomTable(densities[k]));
        // A small sum of products: few nodes, many don't-cares.
        DdNode* f = zero();
        Cudd_Ref(f);
        std::uniform_int_distribution<int> v(0, n - 1), b(0, 1);
        for (int term = 0; term < 3; ++term) {
            DdNode* p = one();
            Cudd_Ref(p);
            for (int l = 0; l < 3; ++l) {
                DdNode* lit = Cudd_NotCond(var(v(rng)), b(rng));
                DdNode* q = Cudd_bddAnd(dd, p, lit);
                Cudd_Ref(q);
                Cudd_RecursiveDeref(dd, p);
                p = q;
            }
            DdNode* g = Cudd_bddOr(dd, f, p);
            Cudd_Ref(g);
            Cudd_RecursiveDeref(dd, f);
            Cudd_RecursiveDeref(dd, p);
            f = g;
        }
        held.push_back(f);
        return f;
    }
    // A positive cube over a random subset of the variables, and its set.
    DdNode* randomCube(unsigned& set) {
        std::uniform_int_distribution<unsigned> pick(0, size() - 1);
        set = pick(rng);
        std::vector<int> idx;
        for (int i = 0; i < n; ++i)
            if ((set >> i) & 1u) idx.push_back(i);
        return keep(Cudd_IndicesToCube(dd, idx.data(), (int)idx.size()));
    }

    // The assignments a cube row covers (per variable 0, 1, or 2 where the
    // cube leaves it free).
    Table covered(const int* row) const {
        Table t;
        for (unsigned a = 0; a < size(); ++a) {
            bool in = true;
            for (int i = 0; i < n && in; ++i)
                if (row[i] != 2 && (int)((a >> i) & 1u) != row[i]) in = false;
            t[a] = in;
        }
        return t;
    }

    // Every internal node reachable from f has a regular then-child.
    void expectCanonicalShape(DdNode* f) {
        std::vector<DdNode*> stack{Cudd_Regular(f)};
        std::vector<DdNode*> seen;
        while (!stack.empty()) {
            DdNode* r = stack.back();
            stack.pop_back();
            if (r->index == CUDD_CONST_INDEX) continue;
            if (std::find(seen.begin(), seen.end(), r) != seen.end()) continue;
            seen.push_back(r);
            ASSERT_FALSE(Cudd_IsComplement(r->type.kids.T)) << "complemented then-child";
            ASSERT_NE(r->type.kids.T, r->type.kids.E) << "redundant node";
            // Children lie strictly below their parent (constants read level 65535).
            ASSERT_LT(Cudd_ReadPerm(dd, r->index), Cudd_ReadPerm(dd, Cudd_Regular(r->type.kids.T)->index));
            ASSERT_LT(Cudd_ReadPerm(dd, r->index), Cudd_ReadPerm(dd, Cudd_Regular(r->type.kids.E)->index));
            stack.push_back(r->type.kids.T);
            stack.push_back(Cudd_Regular(r->type.kids.E));
        }
    }

    // The result equals the function of the table, as the very handle that
    // building the table gives (canonicity), and its negation differs in bit 0.
    void expectFunction(DdNode* got, const Table& want, const char* what) {
        ASSERT_NE(got, nullptr) << what << ": no result, error " << Cudd_ReadErrorCode(dd);
        keep(got);
        ASSERT_TRUE(table(got) == (want & mask())) << what << ": wrong function";
        DdNode* again = fromTable(want & mask());
        EXPECT_EQ(got, again) << what << ": equal functions with different handles";
        DdNode* neg = fromTable(~want & mask());
        EXPECT_EQ((uintptr_t)got ^ (uintptr_t)neg, (uintptr_t)1) << what << ": negation is not the complement mark";
        expectCanonicalShape(got);
    }
};

}  // namespace tt
