// Exact reordering by dynamic programming over sets of blocks (after Friedman
// and Supowit): the nodes of a level depend only on its variable and on the
// set of variables above it, so the best order of every set S of blocks on
// top follows from the best orders of S less one block. Each candidate is
// measured by placing the set on top (in any order) and the added block right
// below it. Segments of more than kMaxBlocks blocks are refused; a
// search that the swap budget or the live-node limit cuts short restores the
// order it started from.
#include "reorder.hpp"

#include <limits>
#include <vector>

namespace zarn::reorder {

constexpr int kMaxBlocks = 16;

bool exactMethod(Session& s, Seq& q) {
    const int n = q.size();
    if (n > kMaxBlocks) {
        setError(s.dd, CUDD_INVALID_ARG);
        s.failed = true;
        return false;
    }
    const size_t sets = size_t(1) << n;
    constexpr size_t kNone = std::numeric_limits<size_t>::max();
    std::vector<size_t> cost(sets, kNone);
    std::vector<signed char> last(sets, -1);  // block identity added last
    cost[0] = 0;
    auto orderOf = [&](size_t set) {
        std::vector<int> top;
        for (size_t t = set; t; t &= ~(size_t(1) << last[t])) top.insert(top.begin(), last[t]);
        return top;
    };
    const std::vector<int> initial = q.id;
    for (int k = 0; k < n; ++k) {
        for (size_t set = 0; set < sets; ++set) {
            // Out of swaps or at the live-node limit: no minimum can be
            // certified, so the order it started from comes back.
            if (s.out()) return !s.failed && arrange(s, q, initial);
            if (cost[set] == kNone || __builtin_popcountll(set) != k) continue;
            // The blocks of set on top, the others below, each part in its
            // present order: a level's nodes depend only on its variable and
            // the set of variables above it, so any order of set will do.
            std::vector<int> want;
            for (int id : q.id)
                if ((set >> id) & 1) want.push_back(id);
            for (int id : q.id)
                if (!((set >> id) & 1)) want.push_back(id);
            if (!arrange(s, q, want)) return false;
            // The candidates in their order from the top, so that each climbs
            // only over those tried before it.
            for (size_t w = (size_t)k; w < want.size(); ++w) {
                int id = want[w];
                if (!moveBlock(s, q, q.find(id), k)) return false;
                size_t c = cost[set] + blockKeys(s.dd, q, k);
                size_t to = set | (size_t(1) << id);
                if (c < cost[to]) {
                    cost[to] = c;
                    last[to] = (signed char)id;
                }
            }
        }
    }
    return arrange(s, q, orderOf(sets - 1));
}

}  // namespace zarn::reorder
