// The matrix readers on small matrices written here: every entry of the result checked by
// evaluation, the variables returned through the out-cells checked by index and released.
#include "captured_text.hpp"
#include "truth_table.hpp"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

FILE* textStream(const std::string& text) {
    FILE* fp = std::tmpfile();
    EXPECT_NE(fp, nullptr);
    std::fputs(text.c_str(), fp);
    std::rewind(fp);
    return fp;
}

class Readers : public ::testing::Test {
  protected:
    DdManager* dd = nullptr;
    DdNode* E = nullptr;
    DdNode **x = nullptr, **y = nullptr, **xn = nullptr, **yn = nullptr;
    int nx = 0, ny = 0, m = -7, n = -7;
    // Entries of the arrays that hold variables, whatever the readers report.
    int madeX = 0, madeY = 0;

    void SetUp() override { dd = Cudd_Init(0, 0, CUDD_UNIQUE_SLOTS, CUDD_CACHE_SLOTS, 0); }
    void TearDown() override {
        if (E) Cudd_RecursiveDeref(dd, E);
        for (int i = 0; i < madeX; ++i) {
            Cudd_RecursiveDeref(dd, x[i]);
            if (xn) Cudd_RecursiveDeref(dd, xn[i]);
        }
        for (int j = 0; j < madeY; ++j) {
            Cudd_RecursiveDeref(dd, y[j]);
            if (yn) Cudd_RecursiveDeref(dd, yn[j]);
        }
        std::free(x);
        std::free(y);
        std::free(xn);
        std::free(yn);
        EXPECT_EQ(Cudd_CheckZeroRef(dd), 0);
        Cudd_Quit(dd);
    }

    // The value of the diagram at (row, col), over nx row and ny column variables.
    double at(long row, long col) {
        std::vector<int> in(Cudd_ReadSize(dd), 0);
        for (int i = 0; i < nx; ++i) in[Cudd_NodeReadIndex(x[i])] = (row >> (nx - 1 - i)) & 1;
        for (int j = 0; j < ny; ++j) in[Cudd_NodeReadIndex(y[j])] = (col >> (ny - 1 - j)) & 1;
        DdNode* leaf = Cudd_Eval(dd, E, in.data());
        if (Cudd_IsComplement(leaf)) return 0.0;  // BDD false
        return Cudd_V(leaf);
    }
    void expectMatrix(long rows, long cols, const std::map<std::pair<long, long>, double>& entries, double fill) {
        EXPECT_EQ(m, rows);
        EXPECT_EQ(n, cols);
        for (long i = 0; i < rows; ++i)
            for (long j = 0; j < cols; ++j) {
                auto it = entries.find({i, j});
                EXPECT_EQ(at(i, j), it == entries.end() ? fill : it->second) << "entry " << i << "," << j;
            }
    }
    int addRead(const std::string& text, int bx = 0, int sx = 2, int by = 1, int sy = 2) {
        FILE* fp = textStream(text);
        int r = Cudd_addRead(fp, dd, &E, &x, &y, &xn, &yn, &nx, &ny, &m, &n, bx, sx, by, sy);
        std::fclose(fp);
        madeX = std::max(madeX, nx);
        madeY = std::max(madeY, ny);
        return r;
    }
};

TEST_F(Readers, AddReadGivesEveryEntryAndTheBackgroundElsewhere) {
    ASSERT_EQ(addRead("5 3\n0 0 1.5\n4 2 -2\n2 1 7.25\n3 0 0.125\n"), 1);
    EXPECT_EQ(nx, 3);
    EXPECT_EQ(ny, 2);
    for (int i = 0; i < nx; ++i) {
        EXPECT_EQ(Cudd_NodeReadIndex(x[i]), (unsigned)(2 * i));
        EXPECT_GT(Cudd_Regular(x[i])->ref, 0);
        // xn[i] is the complement of x[i]: 1 where x[i] is 0.
        DdNode* sum = Cudd_addApply(dd, Cudd_addPlus, x[i], xn[i]);
        EXPECT_EQ(sum, Cudd_ReadOne(dd));
    }
    for (int j = 0; j < ny; ++j) EXPECT_EQ(Cudd_NodeReadIndex(y[j]), (unsigned)(1 + 2 * j));
    EXPECT_GT(Cudd_Regular(E)->ref, 0);
    expectMatrix(5, 3, {{{0, 0}, 1.5}, {{4, 2}, -2}, {{2, 1}, 7.25}, {{3, 0}, 0.125}}, 0.0);
}

TEST_F(Readers, AddReadUsesTheBackgroundAndExistingVariables) {
    DdNode* bg = Cudd_addConst(dd, 9.0);
    Cudd_Ref(bg);
    Cudd_SetBackground(dd, bg);
    // One row variable exists already at index 10; the other row and the column variables are made.
    x = static_cast<DdNode**>(std::malloc(sizeof(DdNode*)));
    xn = static_cast<DdNode**>(std::malloc(sizeof(DdNode*)));
    x[0] = Cudd_addIthVar(dd, 10);
    Cudd_Ref(x[0]);
    xn[0] = Cudd_addCmpl(dd, x[0]);
    Cudd_Ref(xn[0]);
    nx = madeX = 1;
    ASSERT_EQ(addRead("4 4\n1 2 3\n3 3 4\n", 10, 1, 20, 1), 1);
    EXPECT_EQ(nx, 2);
    EXPECT_EQ(ny, 2);
    EXPECT_EQ(Cudd_NodeReadIndex(x[1]), 11u);
    EXPECT_EQ(Cudd_NodeReadIndex(y[0]), 20u);
    EXPECT_EQ(Cudd_NodeReadIndex(y[1]), 21u);
    expectMatrix(4, 4, {{{1, 2}, 3}, {{3, 3}, 4}}, 9.0);
    Cudd_SetBackground(dd, Cudd_ReadZero(dd));
    Cudd_RecursiveDeref(dd, bg);
}

TEST_F(Readers, OneByOneMatricesNeedNoVariables) {
    ASSERT_EQ(addRead("1 1\n0 0 6\n"), 1);
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(ny, 0);
    EXPECT_EQ(E, Cudd_addConst(dd, 6));
}

TEST_F(Readers, BddReadGivesTheRelation) {
    FILE* fp = textStream("4 8\n0 7\n3 0\n2 5\n2 6\n");
    ASSERT_EQ(Cudd_bddRead(fp, dd, &E, &x, &y, &nx, &ny, &m, &n, 0, 1, 2, 1), 1);
    std::fclose(fp);
    madeX = nx;
    madeY = ny;
    EXPECT_EQ(nx, 2);
    EXPECT_EQ(ny, 3);
    EXPECT_EQ(Cudd_NodeReadIndex(x[1]), 1u);
    EXPECT_EQ(Cudd_NodeReadIndex(y[2]), 4u);
    EXPECT_EQ(Cudd_CountMinterm(dd, E, 5), 4.0);
    expectMatrix(4, 8, {{{0, 7}, 1}, {{3, 0}, 1}, {{2, 5}, 1}, {{2, 6}, 1}}, 0.0);
}

TEST_F(Readers, MalformedTextAndMissingCellsFail) {
    for (const char* bad : {"", "3\n", "2 2\n0 0\n", "2 2\n2 0 1\n", "2 2\n0 -1 1\n", "2 2\n0 0 x\n", "-1 2\n", "3000000000 2\n"}) {
        Cudd_ClearErrorCode(dd);
        EXPECT_EQ(addRead(bad), 0) << bad;
        EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG) << bad;
        if (E) ADD_FAILURE() << "a result for " << bad;
    }
    FILE* fp = textStream("2 2\n");
    Cudd_ClearErrorCode(dd);
    EXPECT_EQ(Cudd_addRead(fp, dd, nullptr, &x, &y, &xn, &yn, &nx, &ny, &m, &n, 0, 1, 1, 1), 0);
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG);
    int negative = -1;
    EXPECT_EQ(Cudd_addRead(fp, dd, &E, &x, &y, &xn, &yn, &negative, &ny, &m, &n, 0, 1, 1, 1), 0);
    EXPECT_EQ(Cudd_bddRead(nullptr, dd, &E, &x, &y, &nx, &ny, &m, &n, 0, 1, 1, 1), 0);
    EXPECT_EQ(Cudd_addRead(fp, nullptr, &E, &x, &y, &xn, &yn, &nx, &ny, &m, &n, 0, 1, 1, 1), 0);
    std::fclose(fp);
    Cudd_ClearErrorCode(dd);
}

// ---------------------------------------------------------------- Harwell-Boeing

// A header and sections in the usual fixed columns.
std::string harwellFile(const char* type, int rows, int cols, const std::vector<int>& colptr,
                        const std::vector<int>& rowind, const std::vector<double>& values, bool withRhs = false) {
    char line[200];
    std::string s;
    std::snprintf(line, sizeof line, "%-72s%-8s\n", "A small test matrix", "TEST1");
    s += line;
    int ptrcrd = ((int)colptr.size() + 7) / 8, indcrd = ((int)rowind.size() + 7) / 8,
        valcrd = values.empty() ? 0 : ((int)values.size() + 3) / 4;
    std::snprintf(line, sizeof line, "%14d%14d%14d%14d%14d\n", ptrcrd + indcrd + valcrd + (withRhs ? 1 : 0), ptrcrd,
                  indcrd, valcrd, withRhs ? 1 : 0);
    s += line;
    std::snprintf(line, sizeof line, "%-3s%11s%14d%14d%14d%14d\n", type, "", rows, cols, (int)rowind.size(), 0);
    s += line;
    std::snprintf(line, sizeof line, "%-16s%-16s%-20s%-20s\n", "(8I10)", "(8I10)", "(4D20.12)", "(4D20.12)");
    s += line;
    if (withRhs) {
        std::snprintf(line, sizeof line, "%-3s%11s%14d%14d\n", "F", "", 1, 0);
        s += line;
    }
    auto ints = [&](const std::vector<int>& v) {
        for (size_t k = 0; k < v.size(); ++k) {
            std::snprintf(line, sizeof line, "%10d", v[k]);
            s += line;
            if (k % 8 == 7 || k + 1 == v.size()) s += "\n";
        }
    };
    ints(colptr);
    ints(rowind);
    for (size_t k = 0; k < values.size(); ++k) {
        std::snprintf(line, sizeof line, "%20.12E", values[k]);
        std::string v = line;
        if (auto e = v.find('E'); e != std::string::npos) v[e] = 'D';  // Fortran's double exponent
        s += v;
        if (k % 4 == 3 || k + 1 == values.size()) s += "\n";
    }
    if (withRhs)
        for (int i = 0; i < rows; ++i) {
            std::snprintf(line, sizeof line, "%20.12E\n", 1.0 + i);
            s += line;
        }
    return s;
}

class Harwell : public Readers {
  protected:
    int read(const std::string& text, int pr = 0) {
        FILE* fp = textStream(text);
        int r = Cudd_addHarwell(fp, dd, &E, &x, &y, &xn, &yn, &nx, &ny, &m, &n, 0, 2, 1, 2, pr);
        std::fclose(fp);
        madeX = std::max(madeX, nx);
        madeY = std::max(madeY, ny);
        return r;
    }
};

TEST_F(Harwell, UnsymmetricMatrixEntryByEntry) {
    // 5 x 4, columns: {0: (0,1.5) (3,-2)}, {1: (4,3)}, {2: }, {3: (1,0.5) (2,9) (4,-7.75)}
    std::string text = harwellFile("RUA", 5, 4, {1, 3, 4, 4, 7}, {1, 4, 5, 2, 3, 5}, {1.5, -2, 3, 0.5, 9, -7.75}, true);
    ASSERT_EQ(read(text), 1) << text;
    EXPECT_EQ(nx, 3);
    EXPECT_EQ(ny, 2);
    // Interleaved: x[i] has index 2i, y[j] 2j+1.
    for (int i = 0; i < nx; ++i) EXPECT_EQ(Cudd_NodeReadIndex(x[i]), (unsigned)(2 * i));
    for (int j = 0; j < ny; ++j) EXPECT_EQ(Cudd_NodeReadIndex(y[j]), (unsigned)(2 * j + 1));
    expectMatrix(5, 4, {{{0, 0}, 1.5}, {{3, 0}, -2}, {{4, 1}, 3}, {{1, 3}, 0.5}, {{2, 3}, 9}, {{4, 3}, -7.75}}, 0.0);
}

TEST_F(Harwell, SymmetricAndPatternMatrices) {
    // Lower triangle of a symmetric 3 x 3: (0,0)=2 (2,0)=5 (1,1)=-1 (2,2)=4.
    ASSERT_EQ(read(harwellFile("RSA", 3, 3, {1, 3, 4, 5}, {1, 3, 2, 3}, {2, 5, -1, 4})), 1);
    expectMatrix(3, 3, {{{0, 0}, 2}, {{2, 0}, 5}, {{0, 2}, 5}, {{1, 1}, -1}, {{2, 2}, 4}}, 0.0);
    Cudd_RecursiveDeref(dd, E);
    E = nullptr;
    // A pattern matrix: ones where listed; the variables made above are reused.
    ASSERT_EQ(read(harwellFile("PUA", 2, 3, {1, 2, 2, 3}, {2, 1}, {})), 1);
    expectMatrix(2, 3, {{{1, 0}, 1}, {{0, 2}, 1}}, 0.0);
}

TEST_F(Harwell, PrintsItsHeaderWhenAsked) {
    int ok = 0;
    std::string printed = tt::printedBy(dd, [&] { ok = read(harwellFile("RUA", 2, 2, {1, 2, 3}, {1, 2}, {1, 2}), 1); });
    ASSERT_EQ(ok, 1);
    EXPECT_NE(printed.find("A small test matrix"), std::string::npos) << printed;
    EXPECT_NE(printed.find("2 rows"), std::string::npos) << printed;
}

TEST_F(Harwell, UnsupportedKindsAndBrokenSectionsFail) {
    for (const std::string& bad :
         {harwellFile("CUA", 2, 2, {1, 2, 3}, {1, 2}, {1, 2}), harwellFile("RUE", 2, 2, {1, 2, 3}, {1, 2}, {1, 2}),
          harwellFile("RUA", 2, 2, {1, 2, 9}, {1, 2}, {1, 2}), harwellFile("RUA", 2, 2, {1, 2, 3}, {1, 3}, {1, 2}),
          std::string("title only\n")}) {
        Cudd_ClearErrorCode(dd);
        EXPECT_EQ(read(bad), 0) << bad;
        EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG);
        EXPECT_EQ(E, nullptr);
    }
    Cudd_ClearErrorCode(dd);
}

}  // namespace

namespace {

// A larger matrix read while the package reorders automatically and collects under a small
// memory target: the variables the reader hands out and its result stay exact.
class ReadersUnderPressure : public Readers {
  protected:
    void SetUp() override {
        dd = Cudd_Init(0, 0, CUDD_UNIQUE_SLOTS, 4096, 3u << 20);
        Cudd_AutodynEnable(dd, CUDD_REORDER_SIFT);
    }
};

TEST_F(ReadersUnderPressure, EveryEntryStaysExact) {
    std::mt19937 rng(17);
    std::uniform_int_distribution<long> index(0, 255);
    std::map<std::pair<long, long>, double> entries;
    std::string text = "256 256\n";
    for (int k = 0; k < 1500; ++k) {
        long i = index(rng), j = index(rng);
        double v = (double)(k % 97) + 0.5;
        entries[{i, j}] = v;  // the last entry for a position wins
        text += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(v) + "\n";
    }
    ASSERT_EQ(addRead(text), 1) << "error " << Cudd_ReadErrorCode(dd);
    EXPECT_GT(Cudd_ReadReorderings(dd), 0) << "no automatic reordering during the read";
    EXPECT_GT(Cudd_ReadGarbageCollections(dd), 0);
    EXPECT_EQ(nx, 8);
    EXPECT_EQ(ny, 8);
    EXPECT_GE(Cudd_CountLeaves(E), 2);
    Cudd_AutodynDisable(dd);
    expectMatrix(256, 256, entries, 0.0);
    EXPECT_EQ(Cudd_DebugCheck(dd), 0);
}

}  // namespace
