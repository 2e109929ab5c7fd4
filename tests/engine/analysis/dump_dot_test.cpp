// Graphviz drawings: every node once, two edges per internal node, and a
// failing stream reported as failure.
#include "captured_text.hpp"
#include "truth_table.hpp"

#include <cstdio>
#include <regex>
#include <set>
#include <string>

namespace {

class DumpDot : public tt::Fixture {
  protected:
    std::string dump(std::vector<DdNode*> f, int* result = nullptr) {
        return tt::writtenBy([&](FILE* fp) {
            int r = Cudd_DumpDot(dd, (int)f.size(), f.data(), nullptr, nullptr, fp);
            if (result) *result = r;
        });
    }
};

TEST_F(DumpDot, NodesAndEdgesMatchTheDiagram) {
    static const std::regex declared("^\"(0x[0-9a-f]+)\";$");
    static const std::regex edge("^\"(0x[0-9a-f]+)\" -> \"0x[0-9a-f]+\"");
    for (int trial = 0; trial < 20; ++trial) {
        DdNode* f = randomFunction();
        int ok = 0;
        std::string text = dump({f}, &ok);
        ASSERT_EQ(ok, 1);
        std::set<std::string> nodes;
        int declarations = 0, edges = 0;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find('\n', at);
            std::string line = text.substr(at, end - at);
            at = end == std::string::npos ? text.size() : end + 1;
            std::smatch mt;
            // Constants are declared after the box shape on the same line.
            std::string decl = line.rfind("{ node [shape = box]; ", 0) == 0 ? line.substr(22) : line;
            if (std::regex_match(decl, mt, declared)) {
                nodes.insert(mt[1]);
                ++declarations;
            }
            if (std::regex_search(line, mt, edge)) ++edges;
        }
        EXPECT_EQ((int)nodes.size(), Cudd_DagSize(f));
        EXPECT_EQ(declarations, Cudd_DagSize(f));
        EXPECT_EQ(edges, 2 * (Cudd_DagSize(f) - 1));
    }
}

TEST_F(DumpDot, RefusesMissingArgumentsAndReportsAFailingStream) {
    DdNode* f = keep(Cudd_bddAnd(dd, var(0), var(1)));
    DdNode* none = nullptr;
    EXPECT_EQ(Cudd_DumpDot(dd, 1, &none, nullptr, nullptr, stdout), 0);
    EXPECT_EQ(Cudd_ReadErrorCode(dd), CUDD_INVALID_ARG);
    Cudd_ClearErrorCode(dd);
    EXPECT_EQ(Cudd_DumpDot(dd, 1, &f, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(Cudd_DumpDot(dd, -1, &f, nullptr, nullptr, stdout), 0);
    // A stream open for reading only refuses every write.
    FILE* readOnly = std::fopen("/dev/null", "r");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_EQ(Cudd_DumpDot(dd, 1, &f, nullptr, nullptr, readOnly), 0);
    std::fclose(readOnly);
}

}  // namespace
