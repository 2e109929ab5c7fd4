// Short-path subsetting, after Ravi and Somenzi: keep the shortest paths to
// the constant one, shortest first, until the threshold is reached; edges to
// the vertices left out go to zero. A path is taken whole (from the root
// through the vertex it is the shortest path of, down to one), with the
// vertices it shares with paths already kept counted once, so that every
// vertex kept lies on a kept path. With hardlimit the count is strict and
// paths that no longer fit are passed over; without it, the paths as short
// as the last one taken are kept too. Of the subsets met on the way at a few
// sizes, the densest is returned.
#include "graph.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

using namespace zarn;
using namespace zarn::approx;

namespace zarn::approx {

DdNode* shortPathsSubset(DdManager* dd, DdNode* f, int threshold, bool hardlimit) {
    if (isConst(f)) return f;
    if (threshold <= 1) return dd->logicZero;
    if (sizeOf(f) <= threshold) return f;
    Graph g;
    buildGraph(dd, f, g);
    int n = g.size();
    const int inf = INT_MAX / 4;
    // Vertices on the shortest path from the root, and to the constant one.
    std::vector<int> top(n, inf), bot(n, inf);
    // A parent on a shortest path from the root, and one that is kept once
    // any such parent is.
    std::vector<int> upward(n, -1);
    top[0] = 1;
    for (int i = 0; i < n; ++i)
        for (int c : {g.t[i], g.e[i]})
            if (c >= 0 && top[i] + 1 < top[c]) {
                top[c] = top[i] + 1;
                upward[c] = i;
            }
    auto down = [&](int c) { return c == kOne ? 0 : c == kZero ? inf : bot[c]; };
    for (int i = n - 1; i >= 0; --i) bot[i] = std::min(inf, 1 + std::min(down(g.t[i]), down(g.e[i])));
    // Among vertices on equally short paths, those that carry more minterms
    // come first.
    std::vector<double> mass(n, 0.0);
    mass[0] = 1.0;
    for (int i = 0; i < n; ++i)
        for (int c : {g.t[i], g.e[i]})
            if (c >= 0) mass[c] += 0.5 * mass[i];
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        if (bot[i] < inf) order.push_back(i);
    auto key = [&](int i) { return top[i] + bot[i]; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (key(a) != key(b)) return key(a) < key(b);
        return mass[a] * g.on[a] > mass[b] * g.on[b];
    });

    // Two orders: by length (shortest first, then the fewest vertices added),
    // and weighed (the minterms of a path, 2^-length, per vertex it adds;
    // always strict). The denser selection is rebuilt.
    std::vector<char> best;
    double bestDensity = -1.0;
    auto select = [&](bool weighted) {
        std::vector<char> kept(n, 0);
        std::vector<int> keptUpward(n, -1);
        int count = 0;  // vertices kept
        std::vector<int> path;
        // The shortest path through v, preferring vertices already kept where
        // paths are equally short.
        auto pathOf = [&](int v) {
            path.clear();
            for (int u = v; u != 0;) {
                u = keptUpward[u] >= 0 ? keptUpward[u] : upward[u];
                path.push_back(u);
            }
            for (int u = v; u >= 0;) {
                path.push_back(u);
                int a = g.t[u], b = g.e[u];
                int want = bot[u] - 1;
                bool okA = down(a) == want, okB = down(b) == want;
                if (okA && okB) u = (b >= 0 && kept[b] && !(a >= 0 && kept[a])) ? b : a;
                else u = okA ? a : b;
            }
        };
        // Snapshots at a few sizes: the kept set is rebuilt from the one whose
        // function is densest.
        std::vector<double> on(n, 0.0);
        auto densityOf = [&](const std::vector<char>& k, int vertices) {
            for (int i = n - 1; i >= 0; --i) {
                if (!k[i]) continue;
                double s = 0.0;
                for (int c : {g.t[i], g.e[i]}) s += c == kOne ? 1.0 : c >= 0 && k[c] ? on[c] : 0.0;
                on[i] = 0.5 * s;
            }
            return k[0] ? on[0] / (double)(vertices + 1) : 0.0;
        };
        std::vector<char> chosen;
        double chosenDensity = -1.0;
        int room = threshold - 1;  // the constant takes one node
        int mark = std::max(1, room / 16);
        auto snapshot = [&]() {
            if (count < mark || count > room) return;
            double d = densityOf(kept, count);
            if (d > chosenDensity) {
                chosenDensity = d;
                chosen = kept;
            }
            mark = std::max(count + 1, mark * 2);
        };
        auto keepVertex = [&](int u) {
            if (kept[u]) return;
            kept[u] = 1;
            for (int c : {g.t[u], g.e[u]})
                if (c >= 0 && keptUpward[c] < 0 && top[c] == top[u] + 1) keptUpward[c] = u;
        };
        std::vector<int> fresh(n, 0), group;
        auto freshOf = [&](int v) {
            pathOf(v);
            int k = 0;
            for (int u : path) k += !kept[u];
            return k;
        };
        bool full = false;
        bool hard = hardlimit || weighted;
        // The weighed order re-measures every path each round: it goes at
        // half the pace where the graph is small enough for that to be cheap.
        int pace = weighted && n <= (1 << 15) ? 16 : 8;
        for (size_t i = 0; i < order.size() && !full;) {
            size_t j = i;
            while (j < order.size() && (weighted || key(order[j]) == key(order[i]))) ++j;
            // In rounds: the paths first that add the fewest vertices to
            // what is kept (among paths of one length) or the most minterms
            // per vertex added (weighed), each measured again when its turn
            // comes.
            group.assign(order.begin() + (long)i, order.begin() + (long)j);
            while (!group.empty()) {
                size_t w = 0;
                for (int v : group)
                    if (!kept[v]) {
                        fresh[v] = freshOf(v);
                        group[w++] = v;
                    }
                group.resize(w);
                if (group.empty()) break;
                auto cost = [&](int v) {
                    return weighted ? key(v) + std::log2((double)std::max(1, fresh[v])) : (double)fresh[v];
                };
                std::stable_sort(group.begin(), group.end(), [&](int a, int b) { return cost(a) < cost(b); });
                int budget = std::max(1, (room - count) / pace), added = 0;
                size_t done = 0;
                for (; done < group.size(); ++done) {
                    int v = group[done];
                    if (kept[v]) continue;
                    int k = freshOf(v);
                    if (count + k > room) {
                        if (hard) continue;
                        full = true;  // the rest of this length is kept too
                    }
                    for (int u : path) keepVertex(u);
                    count += k;
                    added += k;
                    snapshot();
                    if (!full && added >= budget) {
                        ++done;
                        break;
                    }
                }
                if (hard && count == room) full = true;
                if (full || done >= group.size()) {
                    if (hard || full) break;
                }
                group.erase(group.begin(), group.begin() + (long)done);
            }
            if (hard && count >= room) full = true;
            i = j;
        }
        double d = densityOf(kept, count);
        if (d <= chosenDensity) {
            d = chosenDensity;
            kept.swap(chosen);
        }
        if (d > bestDensity || best.empty()) {
            bestDensity = d;
            best.swap(kept);
        }
    };
    select(false);
    select(true);
    if (!best[0]) return dd->logicZero;
    std::vector<int> t = g.t, e = g.e, act(n, kKeep);
    for (int i = 0; i < n; ++i) {
        if (t[i] >= 0 && !best[t[i]]) t[i] = kZero;
        if (e[i] >= 0 && !best[e[i]]) e[i] = kZero;
    }
    DdNode* r = rebuild(dd, g, act, t, e);
    if (!r) return nullptr;
    // The subset may grow towards f without adding nodes.
    Protect keep(dd, r);
    DdNode* grown = squeezeBetween(dd, r, f);
    if (!grown) return nullptr;
    return sizeOf(grown) <= sizeOf(r) && density(dd, grown) > density(dd, r) ? grown : r;
}

}  // namespace zarn::approx

API DdNode* Cudd_SubsetShortPaths(DdManager* dd, DdNode* f, int numVars, int threshold, int hardlimit) {
    (void)numVars;  // path lengths need no minterm counts
    return apiCall(dd, {f}, [&]() -> DdNode* { return shortPathsSubset(dd, f, threshold, hardlimit != 0); });
}

API DdNode* Cudd_SupersetShortPaths(DdManager* dd, DdNode* f, int numVars, int threshold, int hardlimit) {
    (void)numVars;
    return apiCall(dd, {f}, [&]() -> DdNode* {
        DdNode* r = shortPathsSubset(dd, cmpl(f), threshold, hardlimit != 0);
        return r ? cmpl(r) : nullptr;
    });
}
