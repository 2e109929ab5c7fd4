// Reference counts after sequences of references and dereferences, checked
// node by node against a model: a node's count is the manager's own count on
// it, plus the references taken on it, plus one per edge from a referenced
// parent.
#include "truth_table.hpp"

#include <map>
#include <vector>

namespace {

class References : public tt::Fixture {
  protected:
    std::map<DdNode*, long> base;  // the manager's own counts
    std::map<DdNode*, long> ext;   // the references the test holds

    static std::vector<DdNode*> kids(DdNode* n) {
        if (n->index == CUDD_CONST_INDEX) return {};
        return {n->type.kids.T, Cudd_Regular(n->type.kids.E)};
    }

    // Counts the model expects on every node reachable from a counted one.
    std::map<DdNode*, long> expected() {
        std::map<DdNode*, long> count;
        std::vector<DdNode*> stack;
        auto root = [&](DdNode* n, long c) {
            if (c == 0) return;
            if (count.emplace(n, 0).second) stack.push_back(n);
            count[n] += c;
        };
        for (auto& [n, c] : base) root(n, c);
        for (auto& [n, c] : ext) root(n, c);
        std::vector<DdNode*> live;
        while (!stack.empty()) {
            DdNode* n = stack.back();
            stack.pop_back();
            live.push_back(n);
            for (DdNode* c : kids(n))
                if (count.emplace(c, 0).second) stack.push_back(c);
        }
        for (DdNode* n : live)
            for (DdNode* c : kids(n)) ++count[c];
        return count;
    }

    // The manager's own counts: what the nodes it holds carry beyond the
    // edges among them.
    void learnBase() {
        std::vector<DdNode*> own = {Cudd_Regular(one()), Cudd_ReadZero(dd), Cudd_ReadPlusInfinity(dd),
                                    Cudd_ReadMinusInfinity(dd)};
        for (int i = 0; i < Cudd_ReadSize(dd); ++i) own.push_back(var(i));
        for (DdNode* n : own) base[n] = n->ref;
        for (DdNode* n : own)
            for (DdNode* c : kids(n)) --base[c];
    }

    void check(const char* when) {
        for (auto& [n, c] : expected()) {
            ASSERT_EQ((long)n->ref, c) << when << ": node at level " << Cudd_ReadPerm(dd, (int)n->index);
        }
    }

    void ref(DdNode* f) {
        Cudd_Ref(f);
        ++ext[Cudd_Regular(f)];
    }
    void deref(DdNode* f) {
        Cudd_RecursiveDeref(dd, f);
        if (--ext[Cudd_Regular(f)] == 0) ext.erase(Cudd_Regular(f));
    }
    void releaseAll() {
        for (auto& [n, c] : std::map<DdNode*, long>(ext))
            for (long k = 0; k < c; ++k) deref(n);
    }
};

TEST_F(References, RandomReferencesMatchTheModel) {
    learnBase();
    check("start");
    std::vector<DdNode*> pool;  // one entry per reference held
    std::uniform_int_distribution<int> what(0, 9);
    for (int step = 0; step < 2000; ++step) {
        int w = what(rng);
        if (pool.size() < 2 || w < 4) {
            DdNode* a = pool.empty() ? var(0) : pool[rng() % pool.size()];
            DdNode* b = Cudd_NotCond(var((int)(rng() % n)), rng() & 1);
            if (pool.size() >= 2 && (w & 1)) b = pool[rng() % pool.size()];
            DdNode* r = (w % 3 == 0) ? Cudd_bddAnd(dd, a, b) : (w % 3 == 1) ? Cudd_bddOr(dd, a, b) : Cudd_bddXor(dd, a, b);
            ASSERT_NE(r, nullptr);
            ref(r);
            pool.push_back(r);
        } else if (w < 6) {
            DdNode* f = pool[rng() % pool.size()];
            ref(f);
            pool.push_back(f);
        } else {
            size_t i = rng() % pool.size();
            deref(pool[i]);
            pool[i] = pool.back();
            pool.pop_back();
        }
        if (step % 8 == 0) check("after a step");
    }
    releaseAll();
    check("after releasing all");
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
}

TEST_F(References, SaturatedChildrenStopTheCascade) {
    constexpr DdHalfWord top = (DdHalfWord)~0u;
    DdNode* g = Cudd_bddAnd(dd, var(3), var(4));
    ref(g);
    DdNode* f = Cudd_bddOr(dd, var(1), g);
    ASSERT_NE(f, nullptr);
    DdNode* G = Cudd_Regular(g);
    G->ref = top;
    DdNode* x4 = Cudd_Regular(var(4));
    DdHalfWord belowBefore = x4->ref;
    Cudd_Ref(f);
    EXPECT_EQ(G->ref, top);
    EXPECT_EQ(x4->ref, belowBefore) << "a saturated node passes no reference on";
    Cudd_RecursiveDeref(dd, f);
    EXPECT_EQ(G->ref, top);
    EXPECT_EQ(x4->ref, belowBefore) << "nor takes one back";
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
}

class DeepReferences : public References {
  protected:
    void SetUp() override {
        n = 700;
        References::SetUp();
    }
};

// A_i = x_i ? A_{i+1} : B_{i+1}, B_i = x_i & B_{i+1}: each A node has two
// children of its own, so reviving A_0 keeps a pending child per level.
TEST_F(DeepReferences, CascadesOverManyLevelsMatchTheModel) {
    learnBase();
    DdNode* a = zero();
    DdNode* b = one();
    ref(a);
    ref(b);
    for (int i = n - 1; i >= 0; --i) {
        DdNode* na = Cudd_bddIte(dd, var(i), a, b);
        ASSERT_NE(na, nullptr);
        ref(na);
        DdNode* nb = Cudd_bddAnd(dd, var(i), b);
        ASSERT_NE(nb, nullptr);
        ref(nb);
        deref(a);
        deref(b);
        a = na;
        b = nb;
    }
    deref(b);
    check("built");
    deref(a);
    check("released");
    EXPECT_EQ(Cudd_Regular(a)->ref, 0u);
    ref(a);  // revives the whole diagram (no collection ran since)
    check("revived");
    ref(a);
    deref(a);
    check("referenced twice, released once");
    releaseAll();
    check("all released");
    EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
}

}  // namespace
