// Graphviz (dot) drawing of decision diagrams, in the layout of
// core/dot_writer.hpp. Then-edges are solid, regular else-edges dashed, complemented else-edges
// dotted; an output's edge is dotted when its function is complemented.
#include "core.hpp"
#include "dot_writer.hpp"

#include <cstdio>
#include <map>
#include <vector>

using namespace zarn;

API int Cudd_DumpDot(DdManager* dd, int n, DdNode** f, char** inames, char** onames, FILE* fp) {
    if (!dumpArgumentsOk(dd, n, f, fp)) return 0;
    return guarded(dd, 0, [&] {
        std::map<int, std::vector<DdNode*>> byLevel = nodesByLevel(n, f, dd->perm);
        DotDrawing d{DotWriter{fp}, dd->invperm, inames, onames};
        DotWriter& w = d.w;
        d.frame("DD", n, byLevel, [&](DdNode*) { w.put(";\n"); });
        // Edges from the outputs.
        for (int i = 0; i < n; ++i) {
            d.outputLabel(i);
            w.put(" -> ");
            w.node(f[i]);
            w.put(isCompl(f[i]) ? " [style = dotted];\n" : " [style = solid];\n");
        }
        // Edges between nodes, and the constants' labels.
        for (auto& [lev, nodes] : byLevel) {
            for (DdNode* x : nodes) {
                if (lev == kConstLevel) {
                    w.node(x);
                    w.putf(" [label = \"%g\"];\n", x->type.value);
                    continue;
                }
                w.edge(x, x->type.kids.T, ";\n");
                w.edge(x, x->type.kids.E, isCompl(x->type.kids.E) ? " [style = dotted];\n" : " [style = dashed];\n");
            }
        }
        w.put("}\n");
        return w.ok ? 1 : 0;
    });
}
