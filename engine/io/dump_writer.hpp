// What the dumps share beyond core/dot_writer.hpp (the argument check, the writer that remembers
// a failed write): naming inputs, outputs and nodes, and listing the nodes of several diagrams
// once, children before parents.
#pragma once

#include "core.hpp"
#include "dot_writer.hpp"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace zarn::io {

// The stream writer of the dumps (core/dot_writer.hpp), taking std::string text too.
struct Writer : DotWriter {
    using DotWriter::put;
    void put(const std::string& s) { put(s.c_str()); }
};

// The name of node x (regular): its address in hexadecimal behind a prefix, so that every
// name starts with a letter and no two nodes share one.
inline std::string nodeName(const char* prefix, DdNode* x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%" PRIxPTR, prefix, (uptr)reg(x));
    return buf;
}

// The caller's name of variable index, or the default: prefix and the index.
inline std::string inputName(char** inames, unsigned index, const char* prefix) {
    if (inames && inames[index]) return inames[index];
    return std::string(prefix) + std::to_string(index);
}

inline std::string outputName(char** onames, int i, const char* prefix) {
    if (onames && onames[i]) return onames[i];
    return std::string(prefix) + std::to_string(i);
}

// Every node reachable from the n diagrams once (regular addresses), each after its children.
inline std::vector<DdNode*> nodesBottomUp(int n, DdNode** f) {
    std::vector<DdNode*> order;
    NodeMap<char> seen;
    std::vector<std::pair<DdNode*, bool>> stack;
    for (int i = n - 1; i >= 0; --i) stack.push_back({reg(f[i]), false});
    while (!stack.empty()) {
        auto [x, expanded] = stack.back();
        stack.pop_back();
        if (expanded) {
            order.push_back(x);
            continue;
        }
        if (seen.find(x)) continue;
        seen.put(x, 1);
        stack.push_back({x, true});
        if (x->index != kConstIndex) {
            stack.push_back({reg(x->type.kids.E), false});
            stack.push_back({x->type.kids.T, false});
        }
    }
    return order;
}

// The variable indices on which the nodes depend, ascending.
inline std::vector<unsigned> supportOf(const std::vector<DdNode*>& nodes) {
    std::vector<char> mark;
    for (DdNode* x : nodes) {
        if (x->index == kConstIndex) continue;
        if (x->index >= mark.size()) mark.resize(x->index + 1, 0);
        mark[x->index] = 1;
    }
    std::vector<unsigned> s;
    for (unsigned i = 0; i < mark.size(); ++i)
        if (mark[i]) s.push_back(i);
    return s;
}

// True when every constant among the nodes is the one or the ADD zero, the only constants
// of the two-valued formats; sets CUDD_INVALID_ARG otherwise.
inline bool twoValued(DdManager* dd, const std::vector<DdNode*>& nodes) {
    for (DdNode* x : nodes)
        if (x->index == kConstIndex && x != dd->one && x != dd->zero) {
            setError(dd, CUDD_INVALID_ARG);
            return false;
        }
    return true;
}

}  // namespace zarn::io
