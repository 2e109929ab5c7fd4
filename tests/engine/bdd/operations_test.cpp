// Every BDD operation against truth tables of random functions.
#include "truth_table.hpp"
#include "bdd/pressure.hpp"

#include <functional>

namespace {

using tt::Table;

// Each case runs twice: with ample memory, and under a memory target so
// small that collections happen inside the operations being checked.
class Operations : public tt::Fixture, public ::testing::WithParamInterface<bool> {
  protected:
    // Some loops choose their inputs from the round number, so this should stay large enough to
    // reach those branches: with 12 rounds, round % 4 == 3 holds for rounds 3, 7 and 11.
    static constexpr int kRounds = 12;

    // The last argument is CUDD's memory target in bytes: 2ul << 20 is 2 MiB for the pressure run,
    // while 0 lets CUDD choose its own limit. A null manager is a fatal failure, so the test body
    // is not entered with it.
    void SetUp() override {
        dd = Cudd_Init((unsigned)n, 0, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, GetParam() ? 2ul << 20 : 0);
        ASSERT_NE(dd, nullptr);
    }
    // Cudd_DebugCheck walks the manager's tables and returns 0 when they are consistent. It needs
    // a live manager, so it comes before the base class teardown.
    void TearDown() override {
        EXPECT_EQ(Cudd_DebugCheck(dd), 0);
        tt::Fixture::TearDown();
    }
    // Runs one call of an operation under test; under pressure the pool is
    // first brought to its last free node, so that the call collects inside.
    template <class Op>
    auto inside(Op op) {
        // Priming stops once three calls have collected; later calls run from whatever state the
        // pool is in.
        if (GetParam() && collectedInside < 3) pressure::primeCollection(dd, rng, n);
        // Read after priming, so that a collection caused by the priming itself is not credited to
        // the operation.
        int before = Cudd_ReadGarbageCollections(dd);
        auto r = op();
        // Counts calls, not collections: one call that collects several times adds 1.
        if (Cudd_ReadGarbageCollections(dd) > before) ++collectedInside;
        // CUDD hands back new nodes without a reference, so a caller has to take one before it
        // starts another operation that could reclaim the result.
        return r;
    }
    int collectedInside = 0;
    // The heavier cases must have exercised collection when under pressure,
    // inside the operations checked.
    void expectCollected() {
        if (GetParam()) {
            EXPECT_GT(Cudd_ReadGarbageCollections(dd), 0) << "no collection under pressure";
            EXPECT_GT(collectedInside, 0) << "no collection inside the operations under pressure";
        }
    }

    // Table version of existential quantification. For each variable in set, a row becomes true if
    // it or the row with that bit flipped was true. With f = x0 & x1 and set = 0b01, only row 3
    // starts true; row 2 then picks it up from row 3, leaving rows 2 and 3, which is x1.
    Table existTable(const Table& f, unsigned set) const {
        Table r = f;
        for (int i = 0; i < n; ++i) {
            if (!((set >> i) & 1u)) continue;
            Table q;
            for (unsigned a = 0; a < size(); ++a) q[a] = r[a] || r[a ^ (1u << i)];
            r = q;
        }
        return r;
    }
    // A row number is itself the assignment: bit i holds the value of variable i. Row 5 (0b101)
    // therefore means x0 = 1, x1 = 0, x2 = 1, and every reference table here relies on that
    // numbering.
    Table varTable(int i) const {
        Table t;
        for (unsigned a = 0; a < size(); ++a) t[a] = (a >> i) & 1u;
        return t;
    }
};

TEST_P(Operations, ConnectivesMatchTruthTables) {
    struct Case {
        const char* name;
        std::function<DdNode*(DdManager*, DdNode*, DdNode*)> op;
        std::function<Table(const Table&, const Table&)> ref;
    };
    const Case cases[] = {
        {"and", Cudd_bddAnd, [](const Table& a, const Table& b) { return a & b; }},
        {"or", Cudd_bddOr, [](const Table& a, const Table& b) { return a | b; }},
        {"nand", Cudd_bddNand, [](const Table& a, const Table& b) { return ~(a & b); }},
        {"nor", Cudd_bddNor, [](const Table& a, const Table& b) { return ~(a | b); }},
        {"xor", Cudd_bddXor, [](const Table& a, const Table& b) { return a ^ b; }},
        {"xnor", Cudd_bddXnor, [](const Table& a, const Table& b) { return ~(a ^ b); }},
    };
    for (int round = 0; round < kRounds; ++round) {
        DdNode* f = randomFunction();
        // In rounds 3, 7 and 11 the operands are complements, so "and" must come out constant 0
        // and "xor" constant 1.
        DdNode* g = round % 4 == 3 ? Cudd_Not(f) : randomFunction();  // include f against !f
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            expectFunction(inside([&] { return c.op(dd, f, g); }), c.ref(table(f), table(g)), c.name);
        }
    }
    expectCollected();
}

// The terminal cases: every pair of the constants, a function, its
// complement and a second function, in both orders.
TEST_P(Operations, ConjunctionsOfConstantsAndRepeatedOperands) {
    DdNode* f = randomFunction();
    DdNode* g = randomFunction();
    unsigned set;
    // randomCube also fills set with the cube's variables as bits, which lets existTable quantify
    // over the same variables as the BDD call.
    DdNode* cube = randomCube(set);
    // Six operands taken in both positions give 36 ordered pairs, including a function with itself
    // and with its complement.
    DdNode* operands[] = {one(), zero(), f, Cudd_Not(f), g, Cudd_Not(g)};
    for (DdNode* a : operands)
        for (DdNode* b : operands) {
            Table ta = table(a), tb = table(b);
            expectFunction(Cudd_bddAnd(dd, a, b), ta & tb, "and");
            expectFunction(Cudd_bddOr(dd, a, b), ta | tb, "or");
            // The constant one is the empty product, a cube with no variables, so quantifying over
            // it must leave the plain conjunction.
            expectFunction(Cudd_bddAndAbstract(dd, a, b, one()), ta & tb, "and-abstract over no variable");
            expectFunction(Cudd_bddAndAbstract(dd, a, b, cube), existTable(ta & tb, set), "and-abstract");
            expectFunction(Cudd_bddExistAbstract(dd, a, cube), existTable(ta, set), "exist");
        }
}

TEST_P(Operations, IteMatchesTruthTables) {
    for (int round = 0; round < kRounds; ++round) {
        DdNode* f = randomFunction();
        DdNode* g = randomFunction();
        DdNode* h = randomFunction();
        Table tf = table(f), tg = table(g), th = table(h);
        // Operand patterns that the standard triples rewrite.
        struct Case {
            // The tables stand in the same order as the nodes: ta describes a, tb describes b and
            // tc describes c. A new pattern has to change both halves together.
            DdNode *a, *b, *c;
            Table ta, tb, tc;
        } cases[] = {
            {f, g, h, tf, tg, th},
            {Cudd_Not(f), g, Cudd_Not(h), ~tf, tg, ~th},
            {f, f, h, tf, tf, th},
            {f, Cudd_Not(f), h, tf, ~tf, th},
            {f, g, Cudd_Not(g), tf, tg, ~tg},
            {f, one(), h, tf, mask(), th},
            {f, g, zero(), tf, tg, Table()},
            {f, zero(), one(), tf, Table(), mask()},
        };
        // The reference picks b's row where a is true and c's row elsewhere. For {f, f, h} that
        // reduces to f | h, for {f, !f, h} to !f & h, and for {f, 0, 1} to !f.
        for (const Case& c : cases)
            expectFunction(inside([&] { return Cudd_bddIte(dd, c.a, c.b, c.c); }), (c.ta & c.tb) | (~c.ta & c.tc), "ite");
    }
    expectCollected();
}

TEST_P(Operations, QuantificationMatchesTruthTables) {
    for (int round = 0; round < kRounds; ++round) {
        DdNode* f = randomFunction();
        DdNode* g = randomFunction();
        unsigned set;
        DdNode* cube = randomCube(set);
        Table tf = table(f), tg = table(g);
        expectFunction(inside([&] { return Cudd_bddExistAbstract(dd, f, cube); }), existTable(tf, set), "exist");
        // Universal quantification is checked by duality: not exists not f. For f = x0 & x1 over
        // x0 with two variables, the complement holds in rows 0, 1 and 2; quantifying makes all
        // four rows true, and the outer complement leaves none. The mask keeps the inner
        // complement to rows that stand for assignments.
        expectFunction(inside([&] { return Cudd_bddUnivAbstract(dd, f, cube); }), ~existTable(~tf & mask(), set), "univ");
        expectFunction(inside([&] { return Cudd_bddAndAbstract(dd, f, g, cube); }), existTable(tf & tg, set), "and-abstract");
        // A complemented second operand, called directly and so not counted towards the
        // collections that expectCollected asks for.
        expectFunction(Cudd_bddAndAbstract(dd, f, Cudd_Not(g), cube), existTable(tf & ~tg, set), "and-abstract");
        expectFunction(inside([&] { return Cudd_bddXorExistAbstract(dd, f, g, cube); }), existTable(tf ^ tg, set), "xor-exist");
    }
    expectCollected();
}

TEST_P(Operations, QuantifyingOverAnEmptyOrFullCube) {
    DdNode* f = randomFunction();
    expectFunction(Cudd_bddExistAbstract(dd, f, one()), table(f), "exist over no variable");
    std::vector<int> all;
    for (int i = 0; i < n; ++i) all.push_back(i);
    DdNode* cube = keep(Cudd_IndicesToCube(dd, all.data(), n));
    // With every variable quantified the result is constant: one if any row of f is true,
    // otherwise zero.
    expectFunction(Cudd_bddExistAbstract(dd, f, cube), table(f).any() ? mask() : Table(), "exist over all");
}

TEST_P(Operations, CompositionAndPermutationMatchTruthTables) {
    std::uniform_int_distribution<int> pick(0, n - 1);
    for (int round = 0; round < kRounds; ++round) {
        DdNode* f = randomFunction();
        DdNode* g = randomFunction();
        Table tf = table(f), tg = table(g);
        int v = pick(rng);
        Table composed;
        for (unsigned a = 0; a < size(); ++a) {
            // Row b is a with bit v replaced by g's value at a. With v = 1, a = 0b001 and g true
            // there, f is read at 0b011.
            unsigned b = tg[a] ? a | (1u << v) : a & ~(1u << v);
            composed[a] = tf[b];
        }
        expectFunction(inside([&] { return Cudd_bddCompose(dd, f, g, v); }), composed, "compose");

        // A random permutation of the variable indices.
        std::vector<int> perm(n);
        for (int i = 0; i < n; ++i) perm[i] = i;
        std::shuffle(perm.begin(), perm.end(), rng);
        Table permuted;
        for (unsigned a = 0; a < size(); ++a) {
            // Variable i of f takes the value of variable perm[i]. With perm = {1, 2, 0} and a =
            // 0b010, bit 0 of b reads bit 1 of a and the other bits read zeros, so f is looked up
            // at 0b001.
            unsigned b = 0;
            for (int i = 0; i < n; ++i) b |= ((a >> perm[i]) & 1u) << i;
            permuted[a] = tf[b];
        }
        expectFunction(inside([&] { return Cudd_bddPermute(dd, f, perm.data()); }), permuted, "permute");

        // Swapping disjoint variable lists.
        int k = 1 + (int)(rng() % (n / 2));
        // Since k is at most n / 2, the first k and last k entries of perm do not overlap, and
        // being a permutation it has no repeats, so x and y share no variable. The modulus needs n
        // to be at least 2.
        std::vector<DdNode*> x, y;
        std::vector<int> swap(n);
        for (int i = 0; i < n; ++i) swap[i] = i;
        for (int i = 0; i < k; ++i) {
            x.push_back(var(perm[i]));
            y.push_back(var(perm[n - 1 - i]));
            // Each index is exchanged at most once. If perm[0] is 3 and perm[n - 1] is 5, then
            // swap[3] becomes 5 and swap[5] becomes 3; the map is its own inverse.
            std::swap(swap[perm[i]], swap[perm[n - 1 - i]]);
        }
        Table swapped;
        for (unsigned a = 0; a < size(); ++a) {
            unsigned b = 0;
            for (int i = 0; i < n; ++i) b |= ((a >> swap[i]) & 1u) << i;
            swapped[a] = tf[b];
        }
        expectFunction(inside([&] { return Cudd_bddSwapVariables(dd, f, x.data(), y.data(), k); }), swapped, "swap");

        // Simultaneous substitution of random functions for every variable.
        std::vector<DdNode*> vec(n);
        std::vector<Table> vt(n);
        for (int i = 0; i < n; ++i) {
            // Every third variable gets a random function and the others get a permuted variable,
            // so one call mixes real composition with plain renaming.
            vec[i] = i % 3 == 0 ? randomFunction() : var(perm[i]);
            vt[i] = table(vec[i]);
        }
        Table vc;
        for (unsigned a = 0; a < size(); ++a) {
            // Every bit of b is computed from the same row a, which is what makes the substitution
            // simultaneous: no replacement sees the effect of another.
            unsigned b = 0;
            for (int i = 0; i < n; ++i) b |= (unsigned)vt[i][a] << i;
            vc[a] = tf[b];
        }
        expectFunction(inside([&] { return Cudd_bddVectorCompose(dd, f, vec.data()); }), vc, "vector compose");
    }
    expectCollected();
}

TEST_P(Operations, PermuteReadsOnlyTheEntriesOfVariablesItMeets) {
    // f depends on x1 and x4 only; every other entry is out of range.
    DdNode* f = keep(Cudd_bddOr(dd, var(1), Cudd_Not(var(4))));
    // Unused entries are bad in both directions: -5 at even indices and n + 100 * i at odd ones,
    // such as n + 300 at index 3.
    std::vector<int> perm(n, -5);
    for (int i = 0; i < n; ++i)
        if (i % 2) perm[i] = n + 100 * i;
    // Exchanging x1 and x4 turns x1 | !x4 into x4 | !x1, the table expected below.
    perm[1] = 4;
    perm[4] = 1;
    expectFunction(Cudd_bddPermute(dd, f, perm.data()), varTable(4) | ~varTable(1), "permute");
    // Checked before the failing call, so that the error code read at the end can only come from
    // that call.
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_NO_ERROR);
    // Valid indices end at n - 1, so n is the smallest value that is too large, and f does depend
    // on x4.
    perm[4] = n;
    EXPECT_EQ(Cudd_bddPermute(dd, f, perm.data()), nullptr);
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG);
}

TEST_P(Operations, CofactorConstrainRestrictMatchTheirDefinitions) {
    // 0 and 1 fix a variable to that value, and 2 leaves it free, the same coding that
    // Cudd_CubeArrayToBdd reads.
    std::uniform_int_distribution<int> pick(0, 2);
    for (int round = 0; round < kRounds; ++round) {
        DdNode* f = randomFunction();
        Table tf = table(f);

        // Cofactor by a cube of literals: the function with those variables fixed.
        DdNode* cube = one();
        // Picks of 1, 2, 0 for x0 to x2 give fixedMask = 0b101 and fixedVal = 0b001. Row 0b110
        // then keeps only its x1 bit and takes x0 = 1, so the cofactor reads f at 0b011.
        unsigned fixedMask = 0, fixedVal = 0;
        for (int i = 0; i < n; ++i) {
            int p = pick(rng);
            if (p == 2) continue;
            fixedMask |= 1u << i;
            fixedVal |= (unsigned)p << i;
        }
        std::vector<int> arr(n);
        for (int i = 0; i < n; ++i) arr[i] = ((fixedMask >> i) & 1u) ? (int)((fixedVal >> i) & 1u) : 2;
        cube = keep(Cudd_CubeArrayToBdd(dd, arr.data()));
        Table cof;
        for (unsigned a = 0; a < size(); ++a) cof[a] = tf[(a & ~fixedMask) | fixedVal];
        expectFunction(inside([&] { return Cudd_Cofactor(dd, f, cube); }), cof, "cofactor");

        // Generalized cofactor: f at the care point nearest in the variable
        // order's weighting (first variable most significant).
        DdNode* c = randomFunction();
        Table tc = table(c);
        // The constraint must not be constant zero: there would be no care point to map to. The
        // remainder of the round, including the restrict checks, is skipped.
        if (tc.none()) continue;
        Table con;
        for (unsigned a = 0; a < size(); ++a) {
            // The starting distance exceeds any real one, so the first care point found is always
            // accepted.
            unsigned best = 0, bestDist = ~0u;
            for (unsigned b = 0; b < size(); ++b) {
                if (!tc[b]) continue;
                unsigned d = 0, diff = a ^ b;
                // Reverses the differing bits so that x0 weighs most. For n = 3 and a = 0b000,
                // care point 0b001 is at distance 4 and 0b110 at distance 3, so 0b110 wins
                // although more bits differ. Different points have different distances, so there
                // are no ties. The weights go by index and so assume that the variable order is
                // the index order.
                for (int i = 0; i < n; ++i) d |= ((diff >> i) & 1u) << (n - 1 - i);
                if (d < bestDist) {
                    bestDist = d;
                    best = b;
                }
            }
            con[a] = tf[best];
        }
        expectFunction(inside([&] { return Cudd_bddConstrain(dd, f, c); }), con, "constrain");

        // Restrict may return anything outside the care set, so it is held to properties rather
        // than to one expected table.
        DdNode* r = keep(inside([&] { return Cudd_bddRestrict(dd, f, c); }));
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE((table(r) & tc) == (tf & tc)) << "restrict must agree with f on the care set";
        // Constrain can bring in variables that only c has; restrict must not. This compares the
        // sizes of the supports, not their members.
        EXPECT_LE(Cudd_SupportSize(dd, r), Cudd_SupportSize(dd, f)) << "restrict introduced a variable";
        DdNode* rc = keep(Cudd_bddRestrict(dd, f, cube));
        EXPECT_TRUE(table(rc) == cof) << "restrict by a cube is the cofactor";
    }
    expectCollected();
}

TEST_P(Operations, ContainmentIntersectionAndDifference) {
    std::uniform_int_distribution<int> pick(0, n - 1);
    for (int round = 0; round < 3 * kRounds; ++round) {
        DdNode* f = randomFunction();
        // Two random functions seldom contain one another, so every third round builds g as a
        // subset of f to make the positive answer occur.
        DdNode* g = round % 3 == 0 ? keep(Cudd_bddAnd(dd, f, randomFunction())) : randomFunction();
        Table tf = table(f), tg = table(g);
        EXPECT_EQ(Cudd_bddLeq(dd, g, f), (tg & ~tf).none() ? 1 : 0);
        EXPECT_EQ(Cudd_bddLeq(dd, f, g), (tf & ~tg).none() ? 1 : 0);
        // !f implies !g exactly when g implies f, so the expected value is the same as for the
        // first containment check.
        EXPECT_EQ(Cudd_bddLeq(dd, Cudd_Not(f), Cudd_Not(g)), (tg & ~tf).none() ? 1 : 0);

        // Cudd_bddIntersect returns some function inside f & g, not necessarily all of it. The
        // test therefore asks only that it stays inside and is empty exactly when the intersection
        // is.
        DdNode* w = keep(inside([&] { return Cudd_bddIntersect(dd, f, g); }));
        ASSERT_NE(w, nullptr);
        Table tw = table(w);
        EXPECT_TRUE((tw & ~(tf & tg)).none()) << "witness outside the intersection";
        EXPECT_EQ(tw.none(), (tf & tg).none());

        int x = pick(rng);
        Table diff;
        // A row is true when flipping x changes f. For f = x0 & x1 and x = 0 that holds in rows 2
        // and 3, giving x1.
        for (unsigned a = 0; a < size(); ++a) diff[a] = tf[a] != tf[a ^ (1u << x)];
        expectFunction(inside([&] { return Cudd_bddBooleanDiff(dd, f, x); }), diff, "boolean difference");
    }
    expectCollected();
}

TEST_P(Operations, CountsAndSupport) {
    for (int round = 0; round < 3 * kRounds; ++round) {
        DdNode* f = randomFunction();
        Table tf = table(f);
        // Exact comparison of doubles works here because the counts are small whole numbers, which
        // a double represents exactly.
        EXPECT_EQ(Cudd_CountMinterm(dd, f, n), (double)tf.count());
        EXPECT_EQ(Cudd_CountMinterm(dd, Cudd_Not(f), n), (double)(size() - tf.count()));
        // Three more variables that f ignores multiply the count by 2^3 = 8.
        EXPECT_EQ(Cudd_CountMinterm(dd, f, n + 3), 8.0 * (double)tf.count());

        // Variable i belongs to the support if flipping its bit changes f in at least one row; the
        // break ends only the scan over rows.
        unsigned dep = 0;
        for (int i = 0; i < n; ++i)
            for (unsigned a = 0; a < size(); ++a)
                if (tf[a] != tf[a ^ (1u << i)]) {
                    dep |= 1u << i;
                    break;
                }
        EXPECT_EQ(Cudd_SupportSize(dd, f), __builtin_popcount(dep));
        std::vector<int> idx;
        for (int i = 0; i < n; ++i)
            if ((dep >> i) & 1u) idx.push_back(i);
        DdNode* want = keep(Cudd_IndicesToCube(dd, idx.data(), (int)idx.size()));
        DdNode* sup = keep(Cudd_Support(dd, f));
        // BDDs are canonical within a manager, so equal functions are the same node and comparing
        // pointers is enough.
        EXPECT_EQ(sup, want);
    }
}

TEST_P(Operations, DagSizeCountsSharedNodesOnce) {
    // Parity of k variables: k internal nodes and one constant with complement edges.
    DdNode* p = zero();
    Cudd_Ref(p);
    for (int i = 0; i < n; ++i) {
        DdNode* q = Cudd_bddXor(dd, p, var(i));
        // The new parity is referenced before the old one is released, since the two can share
        // nodes. These references are managed by hand, so each needs its matching release.
        Cudd_Ref(q);
        Cudd_RecursiveDeref(dd, p);
        p = q;
        // After step i the parity covers i + 1 variables: one node for each plus the constant. For
        // i = 0 that is x0's node and the constant, 2 in all.
        EXPECT_EQ(Cudd_DagSize(p), i + 2);
        // Complementing only flips a mark on the pointer, so it adds no nodes.
        EXPECT_EQ(Cudd_DagSize(Cudd_Not(p)), i + 2);
    }
    Cudd_RecursiveDeref(dd, p);
    EXPECT_EQ(Cudd_DagSize(one()), 1);
    EXPECT_EQ(Cudd_DagSize(zero()), 1);
    DdNode* x = keep(Cudd_bddAnd(dd, var(0), var(1)));
    // One node for x0, one for x1 and the shared constant; the zero branches are complemented
    // edges to that same constant.
    EXPECT_EQ(Cudd_DagSize(x), 3);
}

TEST_P(Operations, ArgumentsThatAreNotCubesAreRejected) {
    DdNode* f = randomFunction();
    // x0 | x1 is not a product of literals, so it cannot name a set of variables to quantify or
    // fix.
    DdNode* notCube = keep(Cudd_bddOr(dd, var(0), var(1)));
    struct Case {
        const char* name;
        // The calls run while the array is being initialised, one after another in the order
        // listed.
        DdNode* result;
    } cases[] = {
        {"exist", Cudd_bddExistAbstract(dd, f, notCube)},
        {"univ", Cudd_bddUnivAbstract(dd, f, notCube)},
        {"and-abstract", Cudd_bddAndAbstract(dd, f, f, notCube)},
        {"xor-exist", Cudd_bddXorExistAbstract(dd, f, f, notCube)},
        {"cofactor", Cudd_Cofactor(dd, f, notCube)},
        {"cofactor by zero", Cudd_Cofactor(dd, f, zero())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, nullptr) << c.name;
    }
    // Read once after all the calls, so it does not tell them apart; the null results above are
    // what check each one.
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG);
}

// The parameter is what GetParam() returns in the fixture: false for ample memory, true for the
// small target. The lambda turns it into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Memory, Operations, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? std::string("UnderPressure") : std::string("Ample");
                         });

}  // namespace
