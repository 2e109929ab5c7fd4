// Functions the approximation tests run on, and brute-force checks of their
// contracts for managers of up to 14 variables (BDD containment beyond).
#pragma once

#include "cudd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace approx_test {

inline bool eval(DdNode* f, uint32_t a) {
    bool neg = false;
    for (;;) {
        neg ^= Cudd_IsComplement(f) != 0;
        DdNode* r = Cudd_Regular(f);
        if (r->index == CUDD_CONST_INDEX) return !neg;
        f = ((a >> r->index) & 1u) ? r->type.kids.T : r->type.kids.E;
    }
}

struct Named {
    std::string name;
    DdNode* f;
};

class Fixture : public ::testing::Test {
  protected:
    DdManager* dd = nullptr;
    int n = 14;
    std::mt19937_64 rng{1977};
    std::vector<DdNode*> held;

    void open(int vars, size_t maxMemory = 0, unsigned cache = CUDD_CACHE_SLOTS) {
        n = vars;
        dd = Cudd_Init((unsigned)n, 0, CUDD_UNIQUE_SLOTS, cache, maxMemory);
        ASSERT_NE(dd, nullptr);
    }
    void SetUp() override { open(14); }
    void TearDown() override {
        for (DdNode* f : held) Cudd_RecursiveDeref(dd, f);
        held.clear();
        if (dd) {
            EXPECT_EQ(Cudd_CheckZeroRef(dd), 0) << "nodes still referenced after the test released all";
            Cudd_Quit(dd);
        }
    }

    DdNode* one() { return Cudd_ReadOne(dd); }
    DdNode* zero() { return Cudd_ReadLogicZero(dd); }
    DdNode* var(int i) { return Cudd_bddIthVar(dd, i); }
    DdNode* keep(DdNode* f) {
        EXPECT_NE(f, nullptr) << "error " << Cudd_ReadErrorCode(dd);
        if (f) {
            Cudd_Ref(f);
            held.push_back(f);
        }
        return f;
    }
    // Binary operations on kept operands, kept.
    DdNode* And(DdNode* a, DdNode* b) { return keep(Cudd_bddAnd(dd, a, b)); }
    DdNode* Or(DdNode* a, DdNode* b) { return keep(Cudd_bddOr(dd, a, b)); }
    DdNode* Xor(DdNode* a, DdNode* b) { return keep(Cudd_bddXor(dd, a, b)); }

    bool brute() const { return n <= 14; }
    // f implies g.
    bool implies(DdNode* f, DdNode* g) {
        if (!brute()) return Cudd_bddLeq(dd, f, g) == 1;
        for (uint32_t a = 0; a < (1u << n); ++a)
            if (eval(f, a) && !eval(g, a)) return false;
        return true;
    }
    // f and g agree wherever c holds.
    bool agreeOn(DdNode* f, DdNode* g, DdNode* c) {
        if (!brute()) {
            DdNode* x = Cudd_bddXor(dd, f, g);
            Cudd_Ref(x);
            bool ok = Cudd_bddLeq(dd, x, Cudd_Not(c)) == 1;
            Cudd_RecursiveDeref(dd, x);
            return ok;
        }
        for (uint32_t a = 0; a < (1u << n); ++a)
            if (eval(c, a) && eval(f, a) != eval(g, a)) return false;
        return true;
    }
    double minterms(DdNode* f) { return Cudd_CountMinterm(dd, f, n); }
    double density(DdNode* f) { return minterms(f) / Cudd_DagSize(f); }

    DdNode* build(const std::vector<char>& t, int i, uint32_t prefix) {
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
    DdNode* randomTable(double density) {
        EXPECT_LE(n, 16) << "truth tables are for small managers";
        std::bernoulli_distribution bit(density);
        std::vector<char> t(1u << n);
        for (auto& v : t) v = bit(rng);
        return keep(build(t, n - 1, 0));
    }
    // A random table on small managers, a random cover on large ones.
    DdNode* randomish(double density) {
        if (n <= 14) return randomTable(density);
        DdNode* c = randomCover(8, 4);
        return density > 0.5 ? keep(Cudd_Not(c)) : c;
    }
    // A random sum of products: few nodes, wide cubes.
    DdNode* randomCover(int terms, int width) {
        DdNode* f = keep(zero());
        std::uniform_int_distribution<int> v(0, n - 1), b(0, 1);
        for (int k = 0; k < terms; ++k) {
            DdNode* p = one();
            for (int l = 0; l < width; ++l) p = And(p, Cudd_NotCond(var(v(rng)), b(rng)));
            f = Or(f, p);
        }
        return f;
    }
    // Bit `bit` of a + b for w-bit numbers a (variables 0, 2, ...) and b (1, 3, ...).
    DdNode* adderBit(int w, int bit) {
        DdNode* carry = keep(zero());
        DdNode* sum = nullptr;
        for (int i = 0; i <= bit && i < w; ++i) {
            DdNode* a = var(2 * i);
            DdNode* b = var(2 * i + 1);
            DdNode* ab = Xor(a, b);
            sum = Xor(ab, carry);
            carry = Or(And(a, b), And(ab, carry));
        }
        return bit >= w ? carry : sum;
    }
    // Bit `bit` of a * b for w-bit numbers a (variables 0, 2, ...) and b (1, 3, ...),
    // by shifted additions of the partial products.
    DdNode* multiplierBit(int w, int bit) {
        std::vector<DdNode*> acc(bit + 1, zero());
        for (int j = 0; j < w; ++j) {
            DdNode* carry = zero();
            for (int i = j; i <= bit; ++i) {
                DdNode* pp = i - j < w ? And(var(2 * (i - j)), var(2 * j + 1)) : zero();
                DdNode* s = Xor(acc[i], pp);
                DdNode* sum = Xor(s, carry);
                carry = Or(And(acc[i], pp), And(s, carry));
                acc[i] = sum;
            }
        }
        return acc[bit];
    }
    // a < b for w-bit numbers, a on variables 0..w-1 and b on w..2w-1: large
    // under this order.
    DdNode* lessThan(int w) {
        DdNode* lt = keep(zero());
        for (int i = 0; i < w; ++i) {  // from the least significant bit up
            DdNode* a = var(i);
            DdNode* b = var(w + i);
            DdNode* here = And(Cudd_Not(a), b);
            DdNode* eq = keep(Cudd_bddXnor(dd, a, b));
            lt = Or(here, And(eq, lt));
        }
        return lt;
    }
    // N-queens on an k x k board, one variable per square (needs k*k variables).
    DdNode* queens(int k) {
        auto x = [&](int r, int c) { return var(r * k + c); };
        DdNode* all = keep(one());
        for (int r = 0; r < k; ++r) {
            DdNode* row = keep(zero());
            for (int c = 0; c < k; ++c) row = Or(row, x(r, c));
            all = And(all, row);
        }
        for (int r = 0; r < k; ++r)
            for (int c = 0; c < k; ++c) {
                DdNode* clash = keep(zero());
                for (int r2 = 0; r2 < k; ++r2)
                    for (int c2 = 0; c2 < k; ++c2) {
                        if (r2 == r && c2 == c) continue;
                        if (r2 == r || c2 == c || r2 - c2 == r - c || r2 + c2 == r + c) clash = Or(clash, x(r2, c2));
                    }
                all = And(all, Or(Cudd_Not(x(r, c)), Cudd_Not(clash)));
            }
        return all;
    }

    // Random and structured functions of the manager's variables.
    std::vector<Named> functions() {
        std::vector<Named> fs;
        fs.push_back({"random 0.5", randomTable(0.5)});
        fs.push_back({"random 0.1", randomTable(0.1)});
        fs.push_back({"random 0.9", randomTable(0.9)});
        fs.push_back({"random 0.02", randomTable(0.02)});
        fs.push_back({"cover", randomCover(6, 4)});
        fs.push_back({"adder bit 4", adderBit(n / 2, 4)});
        fs.push_back({"adder carry", adderBit(n / 2, n / 2)});
        fs.push_back({"less than", lessThan(n / 2)});
        fs.push_back({"variable", var(3)});
        fs.push_back({"one", one()});
        fs.push_back({"zero", zero()});
        return fs;
    }
};

}  // namespace approx_test
