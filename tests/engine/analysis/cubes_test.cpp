// Cube construction, conversion and the cube generator.
#include "truth_table.hpp"

namespace {

using tt::Table;

class Cubes : public tt::Fixture {
  protected:
    std::vector<std::vector<int>> cubes(DdNode* f, std::vector<double>* values = nullptr) {
        std::vector<std::vector<int>> rows;
        int* cube = nullptr;
        double value = 0;
        DdGen* gen = Cudd_FirstCube(dd, f, &cube, &value);
        EXPECT_NE(gen, nullptr);
        if (!gen) return rows;
        while (!Cudd_IsGenEmpty(gen)) {
            rows.emplace_back(cube, cube + Cudd_ReadSize(dd));
            if (values) values->push_back(value);
            if (!Cudd_NextCube(gen, &cube, &value)) break;
        }
        EXPECT_EQ(Cudd_IsGenEmpty(gen), 1);
        EXPECT_EQ(Cudd_GenFree(gen), 0);
        return rows;
    }
};

TEST_F(Cubes, ElseBranchComesFirst) {
    DdNode* f = keep(Cudd_bddOr(dd, var(0), var(1)));
    auto rows = cubes(f);
    ASSERT_EQ(rows.size(), 2u);
    std::vector<int> first(n, 2), second(n, 2);
    first[0] = 0;
    first[1] = 1;
    second[0] = 1;
    EXPECT_EQ(rows[0], first);
    EXPECT_EQ(rows[1], second);

    struct Case {
        DdNode* f;
        std::vector<std::vector<int>> rows;
    } cases[] = {
        {one(), {std::vector<int>(n, 2)}},
        {zero(), {}},
        {var(3), {[&] { std::vector<int> r(n, 2); r[3] = 1; return r; }()}},
        {Cudd_Not(var(3)), {[&] { std::vector<int> r(n, 2); r[3] = 0; return r; }()}},
    };
    for (const Case& c : cases) EXPECT_EQ(cubes(c.f), c.rows);
}

TEST_F(Cubes, GeneratorCoversEachAssignmentOnceInDepthFirstOrder) {
    for (int round = 0; round < 20; ++round) {
        DdNode* f = randomFunction();
        std::vector<double> values;
        auto rows = cubes(f, &values);
        Table cover;
        for (size_t k = 0; k < rows.size(); ++k) {
            for (int e : rows[k]) ASSERT_TRUE(e == 0 || e == 1 || e == 2);
            Table c = covered(rows[k].data());
            EXPECT_TRUE((cover & c).none()) << "cubes overlap";
            cover |= c;
            EXPECT_EQ(values[k], 1.0);
            if (k == 0) continue;
            // At the first level where two successive cubes differ, the
            // earlier one took the else branch and the later one the then branch.
            for (int l = 0; l < n; ++l) {
                int i = Cudd_ReadInvPerm(dd, l);
                if (rows[k - 1][i] == rows[k][i]) continue;
                EXPECT_EQ(rows[k - 1][i], 0);
                EXPECT_EQ(rows[k][i], 1);
                break;
            }
        }
        EXPECT_TRUE(cover == table(f)) << "cubes do not cover the function exactly";
    }
}

TEST_F(Cubes, AddCubesCarryTheirTerminalValues) {
    DdNode* x = keep(Cudd_addIthVar(dd, 2));
    std::vector<double> values;
    auto rows = cubes(x, &values);
    // The path to the background (zero) is not a cube.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], 1);
    EXPECT_EQ(values[0], 1.0);
    DdNode* k = keep(Cudd_addConst(dd, 2.5));
    values.clear();
    rows = cubes(k, &values);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(values[0], 2.5);
}

TEST_F(Cubes, CubeArraysRoundTrip) {
    std::uniform_int_distribution<int> entry(0, 2);
    for (int round = 0; round < 50; ++round) {
        std::vector<int> row(n);
        for (int& e : row) e = entry(rng);
        DdNode* c = keep(Cudd_CubeArrayToBdd(dd, row.data()));
        EXPECT_TRUE(table(c) == covered(row.data()));
        std::vector<int> back(n, -1);
        EXPECT_EQ(Cudd_BddToCubeArray(dd, c, back.data()), 1);
        EXPECT_EQ(back, row);

        // The same cube from variables and phases.
        std::vector<DdNode*> vars;
        std::vector<int> phase;
        for (int i = 0; i < n; ++i)
            if (row[i] != 2) {
                vars.push_back(var(i));
                phase.push_back(row[i]);
            }
        EXPECT_EQ(Cudd_bddComputeCube(dd, vars.data(), phase.data(), (int)vars.size()), c);
    }
    std::vector<int> back(n);
    DdNode* notCube = keep(Cudd_bddXor(dd, var(0), var(1)));
    EXPECT_EQ(Cudd_BddToCubeArray(dd, notCube, back.data()), 0);
    EXPECT_EQ(Cudd_BddToCubeArray(dd, zero(), back.data()), 0);
}

TEST_F(Cubes, IndicesToCubeIsThePositiveCube) {
    int idx[] = {5, 1, 3, 1};
    DdNode* c = keep(Cudd_IndicesToCube(dd, idx, 4));
    Table want;
    for (unsigned a = 0; a < size(); ++a) want[a] = (a & 0x2a) == 0x2a;
    EXPECT_TRUE(table(c) == want);
    EXPECT_EQ(Cudd_IndicesToCube(dd, idx, 0), one());
    DdNode* all = keep(Cudd_bddComputeCube(dd, nullptr, nullptr, 0));
    EXPECT_EQ(all, one());
    // An index beyond the manager's variables creates them.
    int far[] = {n + 2};
    DdNode* f = keep(Cudd_IndicesToCube(dd, far, 1));
    EXPECT_EQ(Cudd_Regular(f)->index, n + 2);
    EXPECT_EQ(Cudd_ReadSize(dd), n + 3);
}

}  // namespace
