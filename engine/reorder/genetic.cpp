// Genetic reordering (after Drechsler, Becker and Göckel): a population of
// block orders, the present one among them, evolves by crossovers; each child
// (order crossover of two parents chosen by tournament, sometimes mutated by
// an exchange of two blocks) is measured by building it, and replaces the
// worst member when it is smaller. The best member is built at the end. The
// manager's population size and number of crossovers apply (0: 3 orders per
// block and 2 crossovers per block, within 6 .. 40 each).
#include "reorder.hpp"

#include <algorithm>
#include <vector>

namespace zarn::reorder {

bool geneticMethod(Session& s, Seq& q) {
    DdManager* dd = s.dd;
    const int n = q.size();
    int popSize = dd->populationSize > 0 ? dd->populationSize : std::clamp(3 * n, 6, 40);
    int xovers = dd->numberXovers > 0 ? dd->numberXovers : std::clamp(2 * n, 6, 40);
    struct Member {
        std::vector<int> order;
        size_t size;
    };
    std::vector<Member> pop;
    pop.push_back({q.id, tableSize(dd)});
    for (int i = 1; i < popSize && !s.out(); ++i) {
        std::vector<int> o = q.id;
        std::shuffle(o.begin(), o.end(), s.rng);
        if (!arrange(s, q, o)) return false;
        pop.push_back({o, tableSize(dd)});
    }
    popSize = (int)pop.size();
    std::uniform_int_distribution<int> pick(0, popSize - 1), cut(0, n - 1);
    auto tournament = [&]() -> const Member& {
        const Member& a = pop[(size_t)pick(s.rng)];
        const Member& b = pop[(size_t)pick(s.rng)];
        return a.size <= b.size ? a : b;
    };
    for (int x = 0; x < xovers && !s.out(); ++x) {
        const Member& p1 = tournament();
        const Member& p2 = tournament();
        // Order crossover: a slice of the first parent, the rest in the second's order.
        int a = cut(s.rng), b = cut(s.rng);
        if (a > b) std::swap(a, b);
        std::vector<int> child((size_t)n, -1);
        std::vector<char> used((size_t)n, 0);
        for (int i = a; i <= b; ++i) {
            child[(size_t)i] = p1.order[(size_t)i];
            used[(size_t)p1.order[(size_t)i]] = 1;
        }
        int w = (b + 1) % n;
        for (int i = 0; i < n; ++i) {
            int g = p2.order[(size_t)((b + 1 + i) % n)];
            if (used[(size_t)g]) continue;
            child[(size_t)w] = g;
            w = (w + 1) % n;
        }
        if (std::uniform_int_distribution<int>(0, 9)(s.rng) == 0) std::swap(child[(size_t)cut(s.rng)], child[(size_t)cut(s.rng)]);
        if (!arrange(s, q, child)) return false;
        size_t size = tableSize(dd);
        auto worst = std::max_element(pop.begin(), pop.end(), [](const Member& l, const Member& r) { return l.size < r.size; });
        if (size < worst->size) *worst = {child, size};
    }
    auto best = std::min_element(pop.begin(), pop.end(), [](const Member& l, const Member& r) { return l.size < r.size; });
    return !s.failed && arrange(s, q, best->order);
}

}  // namespace zarn::reorder
